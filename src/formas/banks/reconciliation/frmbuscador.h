#pragma once
// The search form of the statement-lines screen ("Buscador de Documentos"), hidden in
// the screen's form group until the search button shows it: the bank, the account and
// the reconciliation month shown, and two ways to look a line up, by type and number
// (opgforma 1) or by date and amount (opgforma 2). Each time it is shown, way 1 is chosen
// and the fields are reset. The accept button (cmdaceptar) hands the search to the
// screen, which hides the form when the line is found; the exit button hides it.
//
// Controls (objectName): txtbanco, txtcuenta, txtmes, opgforma, cmbtipodoc, txtnumdoc,
// txtfecha, txtmonto, cmdaceptar, cmdsalir.
#include "StatementEntryRules.h"

#include "clases/forms/frmformsimple.h"

#include <functional>

class cmbingrsql;
class grabar;
class optiongroupqx;
class txtdetalle;
class txtfechas;
class txttexcarc;
class QPushButton;

class frmbuscador : public frmformsimple {
    Q_OBJECT
public:
    explicit frmbuscador(QWidget* parent = nullptr);

    // What the form shows of the screen's choice.
    void setHeading(const QString& bank, const QString& account, const QString& month);
    // The screen's search: true when the line was found (the form then hides).
    void setSearch(std::function<bool(const reconciliation::SearchInput&)> search) { m_search = std::move(search); }
    reconciliation::SearchInput input() const;
    // Way 1 chosen, the fields reset.
    void reset();
    // The accept button.
    bool acceptSearch();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void applyWay();

    txttexcarc *txtbanco, *txtcuenta, *txtmes;
    optiongroupqx* opgforma;
    cmbingrsql* cmbtipodoc;
    txtdetalle *txtnumdoc, *txtmonto;
    txtfechas* txtfecha;
    grabar* cmdaceptar;
    QPushButton* cmdsalir;
    std::function<bool(const reconciliation::SearchInput&)> m_search;
};
