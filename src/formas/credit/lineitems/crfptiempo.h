#pragma once
// Time increments of payment capacity (crtiemincr, key line + consecutive): per credit
// line, ranges of days of a member's seniority with the increment of availability
// authorised for them and a factor of increase of the payment capacity. A LineRangeScreen:
// the line chosen first, then its increments browsed, added, modified and deleted.
//
// Controls (objectName: column), after the line's: txtcconsecuti "Consec.Tiempo"
// (never editable); under "Rangos en Días" txtnperiomini "Inicial" and txtnperiomaxi
// "Final" (mask 9999); txtnporcincre "% incremento autorizado" and txtnfacinccap
// "Incremento capacidad de Pago" (mask 999.99).
#include "LineRangeScreen.h"

class txtdetalle;

class crfptiempo : public LineRangeScreen {
    Q_OBJECT
public:
    explicit crfptiempo(QWidget* parent = nullptr);

    // The refusal texts of the overlap test of the increments.
    static const credit::ranges::RangeTexts& rangeTexts();

    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;

protected:
    std::pair<Decimal, Decimal> typedRange() const override;
    QString consecutiveShown() const override;

private:
    txtdetalle* box(const char* name) const;
    bool leaveInitial();
    bool leaveFinal();
    bool leaveNotNegative(const char* name);
    bool refuse(const QString& text, QWidget* focus = nullptr);
    void openFields(bool open);
};
