#pragma once
// Interest-rate ranges of a credit line (crtipotasa, key line + consecutive): per line,
// rate rows valid for a range of loan amounts (line kind "P") or of terms in days ("T"),
// each an annual reference rate and a spread. A LineRangeScreen: the line chosen first,
// then its rates browsed, added, modified and deleted.
//
// What depends on the line: the spread flag opens for lines with a revisable rate
// (ctasarevis); the double-use list names the line that must have availability, with
// the rate when it has none (ctasavaria), or the savings product that changes the rate,
// with the rate by product (ctasasegpr; such a line takes no new rate here). Client 0233
// adds the solidarity fund's points and ledger account (while crparametr.cusafonlin is
// "S"), client 0035 the escalated rate (lines with cutasaesca), client 0462 allows an
// initial bound of 0.
//
// A saved modification that changes a bound, a rate or (fund mode) a fund value writes
// one crhtipotas row with the values the row held before, in the save's transaction
// (met_procpossalv): a failed history row rolls the save back.
//
// Controls (objectName: column), after the line's: lblctasarefer (the line's kind,
// "PRINCIPAL" or "TIEMPO"), txtccoditaint; "Sobre la Tasa": txtntasarefer,
// txtntasamargi, txtntasafonli, txttasaestab (never saved), chkcaplspread,
// txtccuentacon with cmdccuentacon and txtdesccuentacon, txtctasaescac; "Sobre el
// Rango": lblrango, txtnrangoinic, txtnrangofina; cmbdobleuso (ccodigoli1 or ccoddeducc)
// and txtntasainter.
#include "LineRangeScreen.h"

#include "services/Installation.h"

class checkboxqx;
class txtdetalle;

class crfptiptas : public LineRangeScreen {
    Q_OBJECT
public:
    explicit crfptiptas(QWidget* parent = nullptr, const Installation& in = Installation::current());

    static const credit::ranges::RangeTexts& rangeTexts();
    // "S" in fund mode (client 0233).
    QString prp_fonlin() const { return m_fund ? QStringLiteral("S") : QStringLiteral("N"); }
    bool vpbl_proceso() const { return m_changing; }
    cmbingrsql* doubleUseList() const;

    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpossalv(MaintenanceAction a) override;
    void met_ejepostsalv() override;

protected:
    bool load() override;
    bool linesUnreadable() override;
    void prepareLine() override;
    void lineUnknown() override;
    void lineShown() override;
    std::pair<Decimal, Decimal> typedRange() const override;
    QString consecutiveShown() const override;
    bool moreInsideSave(SaveStatement& s, MaintenanceAction a) override;

private:
    txtdetalle* box(const char* name) const;
    checkboxqx* spreadFlag() const;
    QString caption() const;
    bool refuse(const QString& text, QWidget* focus = nullptr);
    void showKind(bool shown);
    void setDoubleUseCaptions(bool product);
    void fillDoubleUse();
    void doubleUseChosen();
    void showEstablished();
    void showAccount();
    void clearRow();
    void openCommon(bool editing);
    void openEscalated();
    bool fundOpen() const { return m_fund && m_fundUsable; }
    bool leaveInitial();
    bool leaveFinal();
    bool leaveNotNegative(const char* name);
    // The history row of the modification being saved; empty when nothing tracked changed.
    Params historyRow(const Cursor& stored, const ColumnValues& written) const;

    Installation m_in;
    bool m_fund = false;          // client 0233
    bool m_fundUsable = false;    // its parameters read and cusafonlin "S"
    bool m_changing = false;      // vpbl_proceso: a Modify not yet saved
    Params m_history;             // the history row to write after the update
};
