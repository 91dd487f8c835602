/* Quelsum: the digest library that sibling programs load by name.
   Both exports take a zero-terminated byte string (null counts as empty) and return a
   zero-terminated 32-character upper-case hex MD5 digest, valid until the same thread calls
   the same function again. */
#ifndef QUELSUM_H
#define QUELSUM_H

#if defined(_WIN32)
/* The callee pops its argument, as the system libraries do; Quelsum.def exports the names
   undecorated with the ordinals 1 and 2. */
#define QUELSUM_CALL __stdcall
#define QUELSUM_API
#else
#define QUELSUM_CALL
#define QUELSUM_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Digest of the text as given. */
QUELSUM_API const char* QUELSUM_CALL MD5(const char* text);

/* Digest of the text followed by the current local minute as "yyyymmddhhnn". */
QUELSUM_API const char* QUELSUM_CALL Quelsum(const char* text);

#ifdef __cplusplus
}
#endif

#endif
