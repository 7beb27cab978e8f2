#include "tools/adopt/ChildProcesses.h"

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string FirstLine(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// The parent in /proc/<pid>/stat: the field after the state, which follows the name in
// parentheses (a name may itself hold parentheses and spaces, so the last ')' ends it).
pid_t ParentOf(const std::string& pid)
{
    const std::string stat = FirstLine("/proc/" + pid + "/stat");
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return 0;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string state;
    pid_t parent = 0;
    fields >> state >> parent;
    return parent;
}

bool IsNumber(const char* name)
{
    if (!*name)
        return false;
    for (const char* c = name; *c; ++c)
        if (*c < '0' || *c > '9')
            return false;
    return true;
}

} // namespace

std::set<pid_t> ChildrenOf(pid_t parent)
{
    std::set<pid_t> children;
    DIR* proc = opendir("/proc");
    if (!proc)
        return children;
    while (const dirent* entry = readdir(proc)) {
        if (IsNumber(entry->d_name) && ParentOf(entry->d_name) == parent)
            children.insert(static_cast<pid_t>(std::atol(entry->d_name)));
    }
    closedir(proc);
    return children;
}

std::string NameOf(pid_t pid)
{
    return FirstLine("/proc/" + std::to_string(pid) + "/comm");
}
