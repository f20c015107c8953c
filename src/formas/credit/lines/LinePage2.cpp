#include "LinePage2.h"

#include <QLabel>

namespace line {

namespace various {

const std::vector<ClientControl>& clientControls() {
    static const std::vector<ClientControl> c = {
        {"nporaumcnt", {QStringLiteral("0010"), QStringLiteral("0035")}},
        {"nmesesrein", {QStringLiteral("0462")}},
        {"ndiasntins", {QStringLiteral("0040")}},
        {"ctasarevsi", {QStringLiteral("0010")}},
        {"nperdiarev", {QStringLiteral("0010")}},
        {"cgrupogara", {QStringLiteral("0010")}},
        {"cusareinco", {QStringLiteral("0160")}},
        {"comitecalc", {QStringLiteral("0186")}},
        {"cverexcede", {QStringLiteral("0186")}},
        {"cdatinfoco", {QStringLiteral("0233")}},
        {"coperamaes", {QStringLiteral("0233")}},
        {"ccocoporad", {QStringLiteral("0233")}},
        {"casomocons", {QStringLiteral("0262")}},
        {"cvergeslin", {QStringLiteral("0444")}},
        {"caplicast2", kPenaltyClients},
        {"nporcasti2", kPenaltyClients},
        {"nplazocas2", kPenaltyClients},
        {"lbtmesescas2", kPenaltyClients},
        // The earlier form of the penalty, and the accrual switch: loaded and written back,
        // never shown.
        {"caplicasti", {}},
        {"nporcastig", {}},
        {"nplazocast", {}},
        {"comitdeven", {}},
    };
    return c;
}

}  // namespace various

namespace {

// One column of captions and controls.
void build(QWidget* page, FieldForm& form) {
    auto* panel = new FieldPanel(page, various::fields(), 1);
    form.add(panel);
    for (const various::TrailingText& t : various::trailingTexts())
        if (auto* label = panel->get<QLabel>(QString::fromLatin1(t.name))) label->setText(QString::fromUtf8(t.text));
}

void rules(LineRules& r) { various::addRules(r); }

// The installation's controls; the penalty and commission blocks as their boxes stand;
// the thresholds' captions before any basis is set.
void opened(LineView& view, const LineRuleEnv& env) {
    if (!env.list) return;
    for (const various::ClientControl& c : various::clientControls())
        view.setShown(QString::fromLatin1(c.field), !c.clients.isEmpty() && env.list->installation().isClient(c.clients));
    various::followBlocks(view, env);
    for (various::Threshold which : {various::Threshold::Refinancing, various::Threshold::NewCredits})
        view.setByProgram(various::captionKey(which),
                          various::thresholdLook(which, view.text(various::basisColumn(which))).caption);
}

}  // namespace

const LinePage& page2() {
    static const LinePage p{build, rules, opened, nullptr, various::mirror};
    return p;
}

}  // namespace line
