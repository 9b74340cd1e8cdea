/* A stand-in for an add-in library: a type library with one coclass, and registration exports
   that return $QDK_STUB_REGISTER and $QDK_STUB_UNREGISTER (decimal, default 0). Built with
   QDK_STUB_NO_EXPORTS it has neither export. */
#include <stdlib.h>

__attribute__((used, section(".qdk_typelib"))) const char QDKTypeLibrary[] =
    "{\"name\":\"StubLib\",\"major\":1,\"minor\":0,\"lcid\":0,\"uuid\":\"{11111111-2222-3333-4444-555555555555}\","
    "\"types\":[{\"kind\":\"interface\",\"name\":\"IStub\",\"uuid\":\"{11111111-2222-3333-4444-666666666666}\"},"
    "{\"kind\":\"coclass\",\"name\":\"Stub\",\"uuid\":\"{11111111-2222-3333-4444-777777777777}\"}]}";

#ifndef QDK_STUB_NO_EXPORTS

static int Result(const char* name)
{
    const char* text = getenv(name);
    return text != NULL ? (int)strtol(text, NULL, 0) : 0;
}

int DllRegisterServer(void)
{
    return Result("QDK_STUB_REGISTER");
}

int DllUnregisterServer(void)
{
    return Result("QDK_STUB_UNREGISTER");
}

#endif
