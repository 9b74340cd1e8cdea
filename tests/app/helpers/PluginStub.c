/* A stand-in for the quick-entry and partner plug-ins. SetDllFormPRec writes what it was handed to
   $QDK_STUB_OUT (the window id as a decimal line, then each text followed by a NUL) and returns
   $QDK_STUB_RESULT. Built with QDK_STUB_NO_ENTRY it exports neither entry point. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef QDK_STUB_NO_ENTRY

static void WriteText(FILE* file, const char* text)
{
    fwrite(text, 1, strlen(text) + 1, file);
}

int SetDllFormPRec(int* window, const char* labelPath, const char* labelName, const char* fields)
{
    const char* out = getenv("QDK_STUB_OUT");
    if (out != NULL) {
        FILE* file = fopen(out, "wb");
        if (file != NULL) {
            fprintf(file, "%d\n", *window);
            WriteText(file, labelPath);
            WriteText(file, labelName);
            WriteText(file, fields);
            fclose(file);
        }
    }
    const char* result = getenv("QDK_STUB_RESULT");
    return result != NULL ? atoi(result) : 0;
}

int NarvoPrint(void)
{
    return 0;
}

#else

int QdkStubWithoutEntries(void)
{
    return 0;
}

#endif
