#include "resources/RunKeeper.h"

#include <QtGlobal>

namespace {
// The innermost keeper alive; a run inside a test program keeps its own.
RunKeeper* innermost = nullptr;
}  // namespace

RunKeeper::RunKeeper() : outer_(innermost) { innermost = this; }

RunKeeper::~RunKeeper() {
    // Newest first: a later thing may lean on an earlier one.
    while (!kept_.empty()) kept_.pop_back();
    innermost = outer_;
}

RunKeeper& RunKeeper::Current() {
    if (!innermost) qFatal("Something was to be kept for the run while no run was under way");
    return *innermost;
}

void* RunKeeper::Find(std::type_index type, const std::function<Held()>& make) {
    for (const auto& [kind, held] : kept_)
        if (kind == type) return held.get();
    kept_.emplace_back(type, make());
    return kept_.back().second.get();
}
