#!/usr/bin/env bash
# Builds Quorvane and runs every test: installs what the machine lacks, then runs each step of
# scripts/test-steps in order. Any failing step fails the whole run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

for step in scripts/test-steps/*.sh; do
  echo "=== ${step##*/}"
  start=$SECONDS
  bash "$step"
  echo "=== ${step##*/} passed in $((SECONDS - start)) s"
done
echo "All test steps passed."
