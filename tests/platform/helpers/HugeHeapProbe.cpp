// A program that starts as QDKPro does, for a heap on huge pages: it prints its arguments, the
// tunables it finds, the restart's own variable, and whether the C library advised its heap for
// huge pages once it grew by 32 MB.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/HugePages.h"

namespace {

bool HeapAdvised()
{
    std::ifstream smaps("/proc/self/smaps");
    bool heap = false;
    for (std::string line; std::getline(smaps, line);) {
        if (line.find(" [heap]") != std::string::npos) heap = true;
        if (line.rfind("VmFlags:", 0) == 0) {
            if (heap && (line + " ").find(" hg ") != std::string::npos) return true;
            heap = false;
        }
    }
    return false;
}

const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "(unset)";
}

}  // namespace

int main(int argc, char** argv)
{
    morvak::RestartWithHugePageHeap(argv);
    std::vector<char*> blocks;
    for (int i = 0; i < 65536; ++i) blocks.push_back(static_cast<char*>(std::malloc(500)));
    for (char* block : blocks) block[0] = 1;
    std::string arguments;
    for (int i = 1; i < argc; ++i) arguments += std::string(i > 1 ? "|" : "") + argv[i];
    std::printf("args=%s\ntunables=%s\nbefore=%s\nheap=%s\n", arguments.c_str(), Variable("GLIBC_TUNABLES"),
                Variable("QDK_TUNABLES_BEFORE_RESTART"), HeapAdvised() ? "huge" : "plain");
    for (char* block : blocks) std::free(block);
    return 0;
}
