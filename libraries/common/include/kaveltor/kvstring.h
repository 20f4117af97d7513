/* 8-bit strings across the library boundary.
 *
 * Every export takes the caller's result variable first: it frees what the
 * variable held (free) and stores a newly malloc'ed string there. The caller
 * owns the result and releases it with KvString_release (or free). All
 * modules share the one C runtime heap, so any module may release it.
 * A string may hold 00 bytes; length counts them. */
#ifndef KAVELTOR_KVSTRING_H
#define KAVELTOR_KVSTRING_H

#include <stddef.h>
#include <stdlib.h>

#if defined(_WIN32)
#  define KV_EXPORT __declspec(dllexport)
#else
#  define KV_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KvString {
    char *data;
    size_t length;
} KvString;

/* Releases the string held by s and leaves s empty. */
static inline void KvString_release(KvString *s)
{
    if (s) {
        free(s->data);
        s->data = NULL;
        s->length = 0;
    }
}

#ifdef __cplusplus
}
#endif

#endif
