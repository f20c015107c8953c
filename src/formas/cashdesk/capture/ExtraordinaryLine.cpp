// The panel's extraordinary-concept line: the chosen concept's controls, the account box
// validated (its description, the desk's cost centres of the account, the cost-centre
// distribution screen), an expense concept's centre and expense type, and the
// distribution opened again when the amount changes. The rules themselves are the plain
// functions of extraordinary/ConceptRules.
#include "LinePanel.h"

namespace cashdesk::capture {

namespace ex = extraordinary;

namespace {
ex::Distribution distributionNamed(const LineServices& s, const QString& name) {
    if (name.trimmed().isEmpty() || !s.distribution) return std::nullopt;
    return s.distribution(name);
}
}  // namespace

void LinePanel::chooseExtraordinary() {
    const int row = cmbconcepto.current;
    if (row < 0 || row >= int(extras.size())) return;
    conceptShown = ex::conceptControls(extras[size_t(row)], facts.installation, facts.prp_usadescuento);
    prp_centrocost = conceptShown.prp_centrocost;
    // An expense concept is never distributed: a distribution made for the concept chosen
    // before would split its line over that concept's accounts.
    if (!prp_centrocost) prp_nombrecurs.clear();
    // The advance and the payment type belong to credit lines.
    spnCuotas = 0;
    if (!cmbabono.rows.empty()) cmbabono.current = 0;
    // The expense lists are emptied before the concept's account is validated, so a
    // previous concept's centre does not stay with this one.
    expenseListVisible = conceptShown.expenseListsShown;
    centres.clear();
    expenses.clear();
    ccodcentro.clear();
    cconcgasto.clear();
    setAccount(conceptShown.account);
    if (expenseListVisible) {
        if (services.cargar_centros) centres = services.cargar_centros();
        if (!centres.empty()) chooseCentre(0);
    }
    documentEnabled = conceptShown.documentEnabled;
    amountLocked = !conceptShown.amountEnabled;
    if (conceptShown.screen.isEmpty()) return;
    if (conceptShown.screen != QLatin1String("cafpcanfac")) numerorecibo = facts.receiptNumber;
    if (services.openConceptScreen) services.openConceptScreen(conceptShown.screen);
}

void LinePanel::setAccount(const QString& account) {
    txtccuentacon = account;
    validateAccount();
}

void LinePanel::validateAccount() {
    const QString account = txtccuentacon.trimmed();
    if (services.busca_cuenta) {
        const QString description = services.busca_cuenta(account);
        if (!description.trimmed().isEmpty()) txtcdescripci = description;
    }
    deskCentres = services.cargar_centros2 ? services.cargar_centros2(account) : ex::DeskCentres{};
    centreListVisible = deskCentres.shown;
    if (!ex::opensOnAccount(prp_centrocost, distributionNamed(services, prp_nombrecurs)) || !services.cofpmodcco) return;
    prp_nombrecurs = services.cofpmodcco(account, prp_nombrecurs);
    txtmonto = ex::amountAfter(txtmonto, distributionNamed(services, prp_nombrecurs));
}

void LinePanel::distributeAgain() {
    if (!ex::opensOnAmount(prp_centrocost, txtccuentacon, txtmonto, distributionNamed(services, prp_nombrecurs)) ||
        !services.cofpmodcco)
        return;
    prp_nombrecurs = services.cofpmodcco(txtccuentacon.trimmed(), prp_nombrecurs);
    // A distribution turned into percentages leaves the amount typed: its sum is no amount.
    txtmonto = ex::amountAfter(txtmonto, distributionNamed(services, prp_nombrecurs));
}

void LinePanel::chooseCentre(int row) {
    if (row < 0 || row >= int(centres.size())) return;
    ccodcentro = centres[size_t(row)].code;
    expenses = services.cargar_gastos ? services.cargar_gastos(ccodcentro) : std::vector<apply::ListItem>{};
    cconcgasto.clear();
    if (!expenses.empty()) chooseExpense(0);
}

void LinePanel::chooseExpense(int row) {
    if (row < 0 || row >= int(expenses.size())) return;
    cconcgasto = expenses[size_t(row)].code;
    setAccount(expenses[size_t(row)].account);
}

void LinePanel::chooseDeskCentre(int row) {
    if (row < 0 || row >= int(deskCentres.items.size())) return;
    deskCentres.chosen = deskCentres.items[size_t(row)].code;
}

}  // namespace cashdesk::capture
