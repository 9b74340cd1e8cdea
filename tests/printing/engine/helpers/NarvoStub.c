/* A stand-in partner RFID library: NarvoPrint writes its arguments, one per line, and what it
   found at the bitmap path (size, mode, first two bytes) to $QDK_NARVO_STUB_LOG, and returns
   $QDK_NARVO_STUB_RESULT (0 when unset). */
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

int NarvoPrint(int copies, const char* printer, const char* paper, int chipClass, int upChannel, const char* bmp,
               int width, int height, const char* content, int mimeType, int readonly)
{
    const char* log = getenv("QDK_NARVO_STUB_LOG");
    const char* result = getenv("QDK_NARVO_STUB_RESULT");
    struct stat info;
    long size = -1;
    unsigned mode = 0;
    char magic[3] = {0, 0, 0};
    if (stat(bmp, &info) == 0) {
        size = (long)info.st_size;
        mode = (unsigned)(info.st_mode & 0777);
    }
    FILE* image = fopen(bmp, "rb");
    if (image != NULL) {
        if (fread(magic, 1, 2, image) != 2) magic[0] = 0;
        fclose(image);
    }
    FILE* out = log != NULL ? fopen(log, "w") : NULL;
    if (out != NULL) {
        fprintf(out, "%d\n%s\n%s\n%d\n%d\n%s\n%d\n%d\n%s\n%d\n%d\n%ld\n%o\n%s\n", copies, printer, paper, chipClass,
                upChannel, bmp, width, height, content, mimeType, readonly, size, mode, magic);
        fclose(out);
    }
    return result != NULL ? atoi(result) : 0;
}
