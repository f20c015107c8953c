/*
 * Builds page 1 from the metadata alone, with no rules and two null entries.
 */
#include "LinePages.h"

namespace line {

namespace {

void build(QWidget* page, FieldForm& form) { buildFromMetadata(1, page, form); }

void rules(LineRules&) {}

}  // namespace

const LinePage& page1() {
    static const LinePage p{build, rules, nullptr, nullptr};
    return p;
}

}  // namespace line
