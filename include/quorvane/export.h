/* What the Quorvane library exports. Built as a shared library it exports these names only
   (everything else is hidden); taken in as the static library, or compiled into a program,
   nothing needs marking. */
#ifndef QUORVANE_EXPORT_H_
#define QUORVANE_EXPORT_H_

#if defined(QUORVANE_STATIC)
#define QUORVANE_EXPORT
#elif defined(_WIN32)
#if defined(QUORVANE_BUILDING)
#define QUORVANE_EXPORT __declspec(dllexport)
#else
#define QUORVANE_EXPORT __declspec(dllimport)
#endif
#else
#define QUORVANE_EXPORT __attribute__((visibility("default")))
#endif

#endif /* QUORVANE_EXPORT_H_ */
