#pragma once
// Cash desks (cadefcajas) on the maintenance group cmgmantenimie: the head fields and the
// page "Parámetros Varios" are the desk's row; the pages "Parámetros por Moneda",
// "Cajeros Asignados", "Productos" and "Líneas de Crédito" keep the desk's currencies,
// cashiers, products and credit lines and are edited and saved on their own, only for a
// saved desk that no cashier occupies. One part of the screen is edited at a time: while
// a page is edited the command bar hides and the other list pages are disabled; while
// the head is added or changed the list pages are disabled.
//
// The columns read and written, the new desk's values, the numbering and print rules,
// the save checks and the records that keep a desk are data (DeskRules.h) over the
// installation taken when the screen is made.
#include "clases/forms/CatalogueScreen.h"
#include "services/Installation.h"

#include <array>

class QTabWidget;

namespace cashdesk {
class AssignmentPage;
class DeskCurrencyPage;
}  // namespace cashdesk

class cafpdefcaj : public CatalogueScreen {
    Q_OBJECT
public:
    explicit cafpdefcaj(QWidget* parent = nullptr);

    // The desk shown; empty when none.
    QString deskCode() const;
    // Whether the desk may be changed now (the occupation check); shows its refusal.
    bool validar_estado();
    // The same check inside a transaction: empty when free, else the refusal.
    static QString occupationRefusal(Connection& c, const QString& desk);

    QTabWidget* pages() const { return m_frame; }
    cashdesk::DeskCurrencyPage* currencyPage() const { return m_currencies; }
    // Cashiers, products, lines.
    cashdesk::AssignmentPage* listPage(int index) const { return m_lists.at(size_t(index)); }
    const Installation& installation() const { return m_installation; }
    bool separateAccounts() const { return m_cutictadif; }

    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    void onPrint() override;

protected:
    bool load() override;
    bool firstSaveChecks() override;
    Value columnValue(const QString& column) const override;
    CodeOutcome emptyCodeLeft() override { return CodeOutcome::Accept; }

private:
    void applyNumbering();
    void applyPrintKind(bool focusFile);
    void applyDefaultCurrency();
    void pageEditing(QWidget* page, bool editing);
    void setListPagesEnabled(bool enabled);

    Installation m_installation;
    bool m_cutictadif = false;
    // A row is being shown (the pages load for its desk, whatever the mode).
    bool m_showingRow = false;
    QTabWidget* m_frame = nullptr;
    cashdesk::DeskCurrencyPage* m_currencies = nullptr;
    std::array<cashdesk::AssignmentPage*, 3> m_lists{};
};
