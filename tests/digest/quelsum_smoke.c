/* A caller of the Quelsum library that knows only its file and the two export names.
   Usage: quelsum_smoke PATH-OF-LIBRARY; exit status 0 when both exports answer correctly. */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

/* Both exports take a C string and return a C string that this program only reads. */
typedef const char* (*DigestFunction)(const char*);

static int isUpperHexDigest(const char* text) {
    if (text == NULL || strlen(text) != 32)
        return 0;
    return strspn(text, "0123456789ABCDEF") == 32;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    /* RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here with
       dlerror's text rather than at the first call. */
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }
    DigestFunction md5 = (DigestFunction)dlsym(library, "MD5");
    DigestFunction quelsum = (DigestFunction)dlsym(library, "Quelsum");
    /* Both names are looked up before the check, so the message reports each one as found or
       missing. */
    if (md5 == NULL || quelsum == NULL) {
        fprintf(stderr, "missing export: MD5 %s, Quelsum %s\n", md5 ? "found" : "missing",
                quelsum ? "found" : "missing");
        dlclose(library);
        return 1;
    }

    int failures = 0;
    const char* plain = md5("abc");
    printf("MD5(\"abc\")     = %s\n", plain);
    if (strcmp(plain, "900150983CD24FB0D6963F7D28E17F72") != 0) {
        fprintf(stderr, "MD5 gave the wrong digest\n");
        ++failures;
    }
    const char* salted = quelsum("abc");
    printf("Quelsum(\"abc\") = %s\n", salted);
    /* The salted digest is not recomputed here: it passes when it has the form of an upper-case
       digest and differs from the plain digest of the same text. */
    if (!isUpperHexDigest(salted) || strcmp(salted, "900150983CD24FB0D6963F7D28E17F72") == 0) {
        fprintf(stderr, "Quelsum gave no salted digest\n");
        ++failures;
    }
    dlclose(library);
    /* Exit status 2 means wrong usage, 1 any load, lookup or digest failure. */
    return failures == 0 ? 0 : 1;
}
