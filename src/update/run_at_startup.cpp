/*
 * Applies the Run-entry rules through the callbacks of a RunEntryStore, so they act the same on
 * the registry or on any other store.
 */
#include "update/run_at_startup.h"

std::wstring QuotePath(std::wstring_view path) {
    if (path.empty() || path.size() > kMaxProgramPathChars) return {};
    std::wstring quoted;
    quoted.reserve(path.size() + 2);
    quoted.push_back(L'"');
    quoted.append(path);
    quoted.push_back(L'"');
    return quoted;
}

bool RunEntryPresent(const RunEntryStore& store) {
    return store.valueBytes() > 0;
}

bool SetRunEntry(const RunEntryStore& store, bool on, const std::wstring& quotedPath) {
    // Missing counts as success, since the wanted state, no entry, already holds.
    if (!on) return store.remove() != RunValueRemoval::Failed;
    if (quotedPath.empty()) return false;
    return store.write(quotedPath);
}

void RefreshRunEntry(const RunEntryStore& store, const std::wstring& quotedPath) {
    // The entry is rewritten only when present. An empty quotedPath makes SetRunEntry return false
    // and leaves the old value untouched.
    if (RunEntryPresent(store)) SetRunEntry(store, true, quotedPath);
}
