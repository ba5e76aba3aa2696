/* Quorvane's resolver of whole call signs, for C and for any language that calls C: which DXCC
   entity a call belongs to, from the country-files cty data (cty.csv, cty.dat) or from Club
   Log's dated data (cty.xml, cty.xml.gz), at the time of the contact.

     char* err = NULL;
     quorvane_data_t* data = quorvane_data_open("cty.csv", &err);
     if (data == NULL) { fprintf(stderr, "%s\n", err); quorvane_free(err); return 1; }
     quorvane_entity_t entity;
     if (quorvane_resolve(data, "dl1abc/p", 0, &entity))
       printf("%d %s %s\n", entity.dxcc, entity.name, entity.continent);
     quorvane_data_close(data);

   Nothing here ends the process or writes to a standard stream. A loaded data set may be used
   by any number of threads at once; only quorvane_data_close must wait for them all. */
#ifndef QUORVANE_QUORVANE_H_
#define QUORVANE_QUORVANE_H_

#include <stdint.h>

#include "quorvane/export.h"
#include "quorvane/quorvane_geo.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct quorvane_data_t quorvane_data_t;

/* What an answer is. */
enum {
  QUORVANE_UNRESOLVED = 0,          /* no entity: not a call, or nothing in the data matches */
  QUORVANE_ENTITY = 1,              /* a DXCC entity */
  QUORVANE_MARITIME_MOBILE = 2,     /* /MM: in no entity, dxcc 0 */
  QUORVANE_AERONAUTICAL_MOBILE = 3, /* /AM: in no entity, dxcc 0 */
  QUORVANE_INVALID_OPERATION = 4    /* Club Log: not a valid operation then; dxcc 0 */
};

/* The caller need not initialise it and frees nothing in it: the strings point into the loaded
   data and stay valid until it is closed. A string the data has no value for is "". */
typedef struct quorvane_entity_t {
  int dxcc; /* ADIF's entity number; 0 for none; -1 when the data gives no numbers (cty.dat) */
  const char* name;           /* as the data spells it */
  const char* continent;      /* AF, AN, AS, EU, NA, OC, SA */
  int cq_zone;                /* 0: none given */
  int itu_zone;               /* 0: none given (Club Log's data gives none) */
  double latitude;            /* degrees, North-positive */
  double longitude;           /* degrees, East-positive */
  int kind;                   /* QUORVANE_ENTITY, ... */
  const char* adif_name;      /* as ADIF spells it; "" if none */
  const char* primary_prefix; /* "DL" */
  int has_position;           /* latitude and longitude are given */
  double utc_offset;          /* local time minus UTC, in hours */
  int has_utc_offset;         /* utc_offset is given (Club Log's data gives none) */
  int exception;              /* an exception record (an exact call) decided it */
  int whitelist_blocked;      /* Club Log would not count the contact: the entity is whitelisted */
  int outside_entity_dates;   /* the entity did not exist at that time */
} quorvane_entity_t;

/* Reads cty.csv, cty.dat, cty.xml or cty.xml.gz (told by content). NULL on failure, with
 *errptr set to a message that the caller frees with quorvane_free (errptr may be NULL). */
QUORVANE_EXPORT quorvane_data_t* quorvane_data_open(const char* path, char** errptr);

/* The cty data the commands find when none is named (cty.csv in the current directory, the
   user's data folder, the installed data). */
QUORVANE_EXPORT quorvane_data_t* quorvane_data_open_found(char** errptr);

/* Frees the data; NULL is allowed. */
QUORVANE_EXPORT void quorvane_data_close(quorvane_data_t* data);

/* The version the data gives itself (cty's yyyymmdd, Club Log's generation time); "" if none.
   Valid until the data is closed. */
QUORVANE_EXPORT const char* quorvane_data_version(const quorvane_data_t* data);

/* Whether answers depend on the time (Club Log's data). */
QUORVANE_EXPORT int quorvane_data_dated(const quorvane_data_t* data);

/* The entity of call (any bytes, NUL-ended; trimmed and upper-cased inside) at when (seconds
   since 1970-01-01 00:00 UTC; 0 for now; undated data ignores it). 1 when there is an answer
   (any kind but QUORVANE_UNRESOLVED), 0 when not; out is filled either way. */
QUORVANE_EXPORT int quorvane_resolve(const quorvane_data_t* data, const char* call, int64_t when,
                                     quorvane_entity_t* out);

/* A contact's time as the commands take it (YYYY-MM-DD, YYYYMMDD, YYYY-MM-DDTHH:MM[:SS][Z],
   "YYYYMMDD HHMM[SS]", UTC) into seconds since 1970; 1 when it is one, 0 when not. */
QUORVANE_EXPORT int quorvane_parse_time(const char* text, int64_t* when);

/* Frees what the library allocated for the caller (the messages of errptr). */
QUORVANE_EXPORT void quorvane_free(void* ptr);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QUORVANE_QUORVANE_H_ */
