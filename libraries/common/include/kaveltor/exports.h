/* The exports of the conversion libraries and of the two outside libraries.
 *
 * Common rules: the result variable comes first, then the input bytes and
 * their length (the input may hold 00 and is never changed), then the option
 * flags, one byte each, zero meaning off. Every input yields a result; no
 * export keeps state or touches a global, so any number of calls may run at
 * once on different threads. */
#ifndef KAVELTOR_EXPORTS_H
#define KAVELTOR_EXPORTS_H

#include "kaveltor/kvstring.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Devanagari: ITRANS segment -> Devanagari font text (no conjuncts yet). */
KV_EXPORT void charidentification(KvString *result, const char *text, size_t length,
                                  unsigned char useLdCode);

/* Ligature: forms conjunct glyphs in Devanagari font text. */
KV_EXPORT void ligatures(KvString *result, const char *text, size_t length,
                         unsigned char useKshCode, unsigned char useHalantaYa);

/* Transliteration: ITRANS segment -> transliteration font text. */
KV_EXPORT void Romanized(KvString *result, const char *text, size_t length,
                         unsigned char useKshCode, unsigned char useLdCode);

/* Backscript: the reverse conversions. */
KV_EXPORT void DevToTranslitString(KvString *result, const char *text, size_t length);
KV_EXPORT void TranslitToItransString(KvString *result, const char *text, size_t length);
KV_EXPORT void DevToItransString(KvString *result, const char *text, size_t length);

/* Vowelshift: moves each short-i sign in front of its whole consonant cluster. */
KV_EXPORT void iinsertion(KvString *result, const char *text, size_t length);

/* Markstrip: the text to show for one English segment. */
KV_EXPORT void removemacros(KvString *result, const char *text, size_t length);

#ifdef __cplusplus
}
#endif

#endif
