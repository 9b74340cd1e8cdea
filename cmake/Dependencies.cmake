# Third-party packages, all from Debian (scripts/install-deps installs them).
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Svg)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.3)
pkg_check_modules(IEC16022 REQUIRED IMPORTED_TARGET libiec16022)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(ODBC REQUIRED IMPORTED_TARGET odbc)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
find_package(Cups REQUIRED)  # Cups::Cups

if(QDK_BUILD_TESTS)
  find_package(GTest REQUIRED)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
  pkg_check_modules(ZXING REQUIRED IMPORTED_TARGET zxing)
endif()
if(QDK_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
  find_library(ZINT_LIBRARY NAMES zint REQUIRED)
endif()
