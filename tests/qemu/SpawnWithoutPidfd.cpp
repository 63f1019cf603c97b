// Preloaded into the programs the tests run under qemu-aarch64. qemu-user refuses the
// clone() with CLONE_PIDFD and CLONE_VFORK that Qt's QProcess makes wherever waitid() takes
// a pidfd, so no program could be started (the brew sheet tests read their PDF through
// poppler's tools). Here waitid() refuses pidfds, as before Linux 5.4, and Qt starts its
// programs by a plain fork, which qemu-user emulates. A real arm64 kernel needs none of it.
#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Syscall = long (*)(long, ...);

// The programs started from here are this machine's own (poppler's tools): they must not
// be handed an arm64 library to preload.
[[gnu::constructor]] void KeepOutOfChildren() {
    unsetenv("LD_PRELOAD");
}

} // namespace

// Qt asks the kernel through syscall(), with six arguments at most, all of register size.
extern "C" long syscall(long number, ...) noexcept {
    std::array<long, 6> arguments{};
    va_list list;
    va_start(list, number);
    for (long& argument : arguments) {
        argument = va_arg(list, long);
    }
    va_end(list);
    if (number == SYS_waitid && arguments[0] == P_PIDFD) {
        errno = EINVAL;
        return -1;
    }
    static const auto next = reinterpret_cast<Syscall>(dlsym(RTLD_NEXT, "syscall"));
    return next(number, arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                arguments[5]);
}
