#pragma once
// What /proc tells of processes: who the children of a process are, what a process is named.

#include <sys/types.h>

#include <set>
#include <string>

// The processes whose parent is the given one, ended ones not yet waited for among them.
std::set<pid_t> ChildrenOf(pid_t parent);

// The process's name (its program's file name, at most 15 characters), also while it is a
// zombie; empty when it is gone.
std::string NameOf(pid_t pid);
