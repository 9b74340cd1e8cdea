// Test entry point: one QApplication (offscreen under CTest) for every test program.
#include <QApplication>
#include <clocale>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// Leak checking follows the thread-local blocks of dlopen'ed libraries (Qt's image-format plugins)
// through __tls_get_addr; with glibc 2.36 that misreads a block's header and the leak tracer crashes
// at exit. Static TLS and every other root are still scanned.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // test discovery needs no display
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
