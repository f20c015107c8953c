#pragma once
// What the payment-plan tests share: a member with a monthly payroll type, a credit line
// with its limits and one rate range, and the inquiry opened for the member (or as the
// quick calculator) with its plan form at hand.
#include "../InquiryFixture.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/forms/FieldPanel.h"
#include "clases/grid/CursorGrid.h"
#include "formas/members/inquiry/asfpconaso.h"
#include "formas/members/inquiry/plans/frmplanpago.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class PlanTest : public InquiryTest {
protected:
    void SetUp() override {
        InquiryTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        condition();
        insert(QStringLiteral("astipoplan"), {{QStringLiteral("ctipoplani"), QStringLiteral("01")},
                                              {QStringLiteral("cnombtipop"), QStringLiteral("Mensual")},
                                              {QStringLiteral("nnumerdias"), 30},
                                              {QStringLiteral("ndiasxano"), 360},
                                              {QStringLiteral("ccalcperio"), QStringLiteral("S")}});
        member(QStringLiteral("A1"), QStringLiteral("SOLIS VEGA ANA"), {{QStringLiteral("ctipoplani"), QStringLiteral("01")}});
        line(QStringLiteral("L1"), "CN", "001");
    }
    // A line of a mode and currency: terms of 360 to 3,600 days, amounts of 100 to 100,000,
    // 12 % a year.
    void line(const QString& code, const char* mode, const char* currency) {
        insert(QStringLiteral("crcodlinea"), {{QStringLiteral("ccodigolin"), code},
                                              {QStringLiteral("cdetalleli"), QStringLiteral("Vivienda ") + code},
                                              {QStringLiteral("cmodcalcin"), QString::fromLatin1(mode)},
                                              {QStringLiteral("ctasarefer"), QStringLiteral("P")},
                                              {QStringLiteral("ccodmoneda"), QString::fromLatin1(currency)},
                                              {QStringLiteral("nplaminfin"), 360},
                                              {QStringLiteral("nplamaxfin"), 3600},
                                              {QStringLiteral("nmontomini"), Decimal(100)},
                                              {QStringLiteral("nmontomaxi"), Decimal(100000)},
                                              {QStringLiteral("ccuotacrec"), QStringLiteral("N")}});
        insert(QStringLiteral("crtipotasa"), {{QStringLiteral("ccodigolin"), code},
                                              {QStringLiteral("ccoditaint"), QStringLiteral("01")},
                                              {QStringLiteral("nrangoinic"), Decimal(0)},
                                              {QStringLiteral("nrangofina"), Decimal(999999999)},
                                              {QStringLiteral("ntasarefer"), Decimal(12)},
                                              {QStringLiteral("ntasamargi"), Decimal(0)}});
    }
    void setLine(const char* column, const Value& v) {
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET %1 = ?").arg(QString::fromLatin1(column)), {v}));
    }

    std::unique_ptr<asfpconaso> openInquiry(const QStringList& args) {
        Screen s = make(QStringLiteral("asfpconaso"));
        std::unique_ptr<asfpconaso> screen(s.as<asfpconaso>());
        s.widget.release();
        EXPECT_TRUE(screen->start(args));
        screen->show();
        QApplication::processEvents();
        return screen;
    }
    // The inquiry for A1 with the plan form opened by option 1.
    frmplanpago* openPlan() {
        inquiry = openInquiry({QStringLiteral("S"), QStringLiteral("A1")});
        inquiry->met_opcion(1);
        QApplication::processEvents();
        return inquiry->planForm();
    }
    template <class T = QWidget>
    T* control(const char* name) const {
        return inquiry->planForm()->fields()->get<T>(QString::fromLatin1(name));
    }
    QPushButton* button(const char* name) const {
        return inquiry->planForm()->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Replaces what a box holds by typing, and leaves it, as the user does.
    void enter(const char* name, const QString& text) {
        QWidget* box = control(name);
        erase(box);
        type(box, text);
    }
    void chooseLine(const char* code) { enter("txtccodigolin", QString::fromLatin1(code)); }
    // The amount and the term typed, with the line chosen.
    void fill(const char* lineCode, const char* amount, const char* term) {
        chooseLine(lineCode);
        enter("txtnmontcredi", QString::fromLatin1(amount));
        enter("txtcnumcuota", QString::fromLatin1(term));
    }
    // The process button pressed and its question answered Yes.
    void runProcess() {
        dialogs.answer(Dialogs::Yes);
        QTest::mouseClick(button("Botonprocesa1"), Qt::LeftButton);
    }
    const Cursor& planRows() { return inquiry->planForm()->session().cursor(QStringLiteral("curplanpago")); }

    std::unique_ptr<asfpconaso> inquiry;
};
