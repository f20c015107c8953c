#pragma once
// The ledger lines of the bank-movements screen: the two grids (GrdDetMovi for the local
// currency, GrdDetMove for another, one visible at a time) over CurDetAsie, and under
// them the totals TxtTotDebe, TxtTotHabe, the difference TxtDifSald (white on dark blue
// while it is zero, black on red otherwise), the number of lines TxtTotline, the current
// line TxtActline and the current line's detail TxtDetalle.
//
// What New and Modify call: setEditable, setCurrency (the grid and the rates of the
// movement date), setBankLine (line 1), newDocument / ensureLine / clear, reload after
// the lines were loaded, check and documentLines for the save, totals. The dialogs are
// the distribution (cofpmodcco, module "BANCOS"), the foreign-currency amount
// (cofpmonext) and the account search "Buscar Cuentas Contables"; tests give their own.
#include "BankDocumentLines.h"
#include "BankLinesGrid.h"

#include <QWidget>
#include <memory>

class txtdetalle;
class txttexcarc;

class BankLinesPanel : public QWidget {
    Q_OBJECT
public:
    // The fiscal values the foreign-currency dialog is given.
    struct Periods {
        int nmesconact = 0, nmescierre = 0, nfinperiod = 0, niniperiod = 0;
        QString cactivartc;
    };

    // `screen` is the dialogs' caller, whose session holds the lines and the
    // distribution sets.
    BankLinesPanel(QWidget* screen, Connection& c, DataSession& session, Cursor& lines, const banklines::Settings& settings,
                   const Cursor& centres, const Periods& periods, QWidget* parent = nullptr);
    ~BankLinesPanel() override;

    banklines::BankDocumentLines& model() { return *m_model; }
    BankLinesGrid* grid() const { return m_model->local() ? m_local : m_foreign; }
    BankLinesGrid* localGrid() const { return m_local; }
    BankLinesGrid* foreignGrid() const { return m_foreign; }

    void setEditable(bool editable);
    // met_verifmoneda's outcome: the grid of the currency and the movement date's rates.
    void setCurrency(bool local, const Decimal& buying = Decimal(), const Decimal& selling = Decimal());
    void setBankLine(const QString& type, const Decimal& amount, const QString& account);
    void newDocument();
    void ensureLine();
    void clear();
    // After the lines were replaced (a document shown): the last line current.
    void reload();
    // The focus from the header: the first cell of the current line.
    void enterFromHeader();
    // The open cell written and left, then the line check (the save's).
    bool check();
    std::vector<bankdocs::DocumentLine> documentLines();
    const banklines::Totals& totals() const { return m_model->totals(); }
    // The totals recomputed and shown (met_actuasaldos).
    void showTotals();

    void setDialogs(banklines::Dialogs dialogs) { m_model->setDialogs(std::move(dialogs)); }
    void setAccountSearch(BankLinesGrid::AccountSearch search);

private:
    void showCurrentLine();
    void lockForeignGrid();
    std::optional<QString> searchAccount(int row);

    QWidget* m_screen;
    std::unique_ptr<banklines::BankDocumentLines> m_model;
    BankLinesGrid* m_local = nullptr;
    BankLinesGrid* m_foreign = nullptr;
    txtdetalle *TxtTotDebe = nullptr, *TxtTotHabe = nullptr, *TxtDifSald = nullptr;
    txttexcarc *TxtTotline = nullptr, *TxtActline = nullptr, *TxtDetalle = nullptr;
};
