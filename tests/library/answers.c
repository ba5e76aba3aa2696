/* A logger's use of the C API, built against the installed files only: loads the data named by
   the first argument and prints, for each further argument (a call, or CALL@WHEN for dated
   data), a line of tab-separated columns: the call, dxcc, name, ADIF's name, continent, CQ and
   ITU zones, latitude and longitude; only the call when nothing answers. */
#include <quorvane/quorvane.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: answers DATA [CALL[@WHEN] ...]\n");
    return 2;
  }
  char* err = NULL;
  quorvane_data_t* data = quorvane_data_open(argv[1], &err);
  if (data == NULL) {
    fprintf(stderr, "answers: %s\n", err);
    quorvane_free(err);
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    char call[128];
    int64_t when = 0;
    snprintf(call, sizeof call, "%s", argv[i]);
    char* at = strchr(call, '@');
    if (at != NULL) {
      *at = '\0';
      if (!quorvane_parse_time(at + 1, &when)) {
        fprintf(stderr, "answers: no time: %s\n", at + 1);
        return 1;
      }
    }
    quorvane_entity_t entity;
    if (!quorvane_resolve(data, call, when, &entity)) {
      printf("%s\n", call);
      continue;
    }
    printf("%s\t%d\t%s\t%s\t%s\t%d\t%d\t%.2f\t%.2f\n", call, entity.dxcc, entity.name,
           entity.adif_name, entity.continent, entity.cq_zone, entity.itu_zone, entity.latitude,
           entity.longitude);
  }
  quorvane_data_close(data);
  return 0;
}
