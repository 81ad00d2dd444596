// Lets a test see what an ordinary user meets with a file or folder it may not
// write. The superuser passes over file modes; instead of switching to another
// user (who may not even reach the checkout, when it sits in a folder only its
// owner may enter), the process gives up the powers that pass over them and
// stays the owner of the files it made, so their modes hold for it as they
// would for anyone.
#pragma once
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testing_support {

// From now on in this process file modes hold. False when a superuser
// process could not give the powers up.
inline bool obeyFileModes() {
    if (::geteuid() != 0) return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, caps) != 0) return false;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        caps[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
        caps[CAP_TO_INDEX(cap)].permitted &= ~CAP_TO_MASK(cap);
        caps[CAP_TO_INDEX(cap)].inheritable &= ~CAP_TO_MASK(cap);
    }
    return ::syscall(SYS_capset, &header, caps) == 0;
}

// Whether a process that obeys file modes is refused writing `readOnlyFile`
// here. Some file systems (and a superuser that cannot give its powers up)
// write it anyway: a test of a read-only store cannot be shown there.
inline bool fileModesHold(const std::string& readOnlyFile) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (!obeyFileModes()) std::_Exit(1);
        const int fd = ::open(readOnlyFile.c_str(), O_WRONLY);
        std::_Exit(fd < 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testing_support
