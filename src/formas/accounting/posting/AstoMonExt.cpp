/*
 * Keeps one replaceable factory in a function-local static, built on first use, and creates
 * objects through it.
 */
#include "AstoMonExt.h"

namespace {
AstoMonExt::Factory& factory() {
    static AstoMonExt::Factory f;
    return f;
}
}  // namespace

std::unique_ptr<AstoMonExt> AstoMonExt::create() {
    if (factory()) return factory()();
    return std::make_unique<AstoMonExt>();
}

void AstoMonExt::setFactory(Factory f) { factory() = std::move(f); }
