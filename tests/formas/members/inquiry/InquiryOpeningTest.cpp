// The opening of the member inquiry and what the installation switches at its set-up.
#include "formas/members/inquiry/InquiryOpening.h"
#include "formas/members/inquiry/InquirySwitches.h"

#include <gtest/gtest.h>

#include <QWidget>

using namespace inquiry;

namespace {

// Each row gives fromArguments a list of nothing, one, two, three or four texts and states the
// whole outcome. With two or four texts, the first flag and the id choose the form: "S" with an id
// shows the member, "S" with a blank id falls back to the search, and "N" asks for the login. In
// those openings quienllamo follows the flag, "3" for "S" and "2" for "N", while the menu and
// quick openings give "1".
TEST(InquiryOpening, TheNumberOfArgumentsChoosesModeFirstFormAndWhoCalled) {
    QWidget window;
    struct Case {
        QStringList args;
        bool withWindow;
        OpeningMode mode;
        FirstShown first;
        const char* quienllamo;
        bool minimises;
    } cases[] = {
        {{}, false, OpeningMode::Menu, FirstShown::Search, "1", false},
        {{"N"}, false, OpeningMode::Menu, FirstShown::Search, "1", false},
        // Three without the quick flag are the menu's opening whatever the other two say.
        {{"N", "0042", "N"}, false, OpeningMode::Menu, FirstShown::Search, "1", false},
        {{"S", "", "S"}, false, OpeningMode::Quick, FirstShown::Calculator, "1", false},
        {{"S", "0042"}, false, OpeningMode::ForMember, FirstShown::Member, "3", false},
        {{"S", "  "}, false, OpeningMode::ForMember, FirstShown::Search, "3", false},
        {{"N", ""}, false, OpeningMode::ForMember, FirstShown::Login, "2", false},
        // Four: the quick flag is ignored and the caller's window is minimised.
        {{"S", "0042", "S", "ventana"}, true, OpeningMode::ForCaller, FirstShown::Member, "3", true},
        {{"N", "", "S", "ventana"}, true, OpeningMode::ForCaller, FirstShown::Login, "2", true},
        {{"S", "0042", "N", "ventana"}, false, OpeningMode::ForCaller, FirstShown::Member, "3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u'|').toStdString());
        // The last row passes four texts but no window and still expects ForCaller, so the mode
        // comes from the count of arguments and not from the pointer.
        const InquiryOpening o = InquiryOpening::fromArguments(c.args, c.withWindow ? &window : nullptr);
        EXPECT_EQ(o.mode(), c.mode);
        EXPECT_EQ(o.firstShown(), c.first);
        EXPECT_EQ(o.quienllamo(), QString::fromLatin1(c.quienllamo));
        // Only the pointer kept by the opening is checked. Nothing is minimised here, and the
        // window is never shown.
        EXPECT_EQ(o.callerWindow() != nullptr, c.minimises);
        // The quick answer must agree with the mode, not with the third text: {"S", "0042", "S",
        // "ventana"} carries the flag and must still answer false.
        EXPECT_EQ(o.quickMode(), c.mode == OpeningMode::Quick);
    }
}

// The rows work by contrast: a switch is expected on with all that its row supplies, then off when
// a part of it is taken away or the client changes. For example, client 019001 with both asinttrab
// columns gets prp_cambfec, and with one of them it does not. A new switch needs both kinds of
// row, since a row that turns it on does not show what it depends on.
TEST(InquirySwitches, ClientsAndProbesOfTheSetUp) {
    struct Case {
        const char* client;
        QStringList columns, procedures;
        bool cambfec, penaliza, byAge;
        const char* exreinfutu;
        double venta;
        const char* cuadrapago;
        bool fechasmovi;
    } cases[] = {
        {"", {}, {}, false, false, false, "N", 0, "N", false},
        {"019001", {"asinttrab.ccambiofec", "asinttrab.dfeincamfe"}, {}, true, false, false, "N", 0, "N", false},
        // One of the two columns is not enough.
        {"019001", {"asinttrab.ccambiofec"}, {}, false, false, false, "N", 0, "N", false},
        {"002001", {"crcodlinea.ccreinfutu"}, {}, false, false, false, "S", 0, "N", false},
        // The future-income probe runs only for client 0020.
        {"009901", {"crcodlinea.ccreinfutu"}, {}, false, false, false, "N", 0, "N", false},
        {"022001",
         {"crcodline2.nmontotope", "crcodline2.caplicast2", "crcodline2.nporcasti2", "crcodline2.nplazocas2",
          "crcodline2.ccuentapor", "crcodline2.ccabonextr", "crcodline2.cccobrotot"},
         {}, false, true, false, "N", 0, "N", false},
        {"022001", {"crcodline2.nmontotope"}, {}, false, false, false, "N", 0, "N", false},
        {"023301", {}, {"USP_Sel_Creditos_ValidacionCargosxEdadInstitucion_Filter"}, false, false, true, "N", 0, "N", false},
        {"037001", {}, {}, false, false, false, "N", 1, "N", false},
        {"", {}, {"Usp_Sel_Cobros_CuadraGridPagos_Filter"}, false, false, false, "N", 0, "S", false},
        {"", {"cadefcajas.cusefechas"},
         {"USP_SEL_CR_ValidaFechaTrasacCajas_FILTER", "USP_INS_CR_RegistrarMovimiFechaInferior",
          "USP_SEL_CR_ConsultaFechaTrasacCajas_FILTER"},
         false, false, false, "N", 0, "N", true},
        {"", {"cadefcajas.cusefechas"}, {"USP_SEL_CR_ValidaFechaTrasacCajas_FILTER"}, false, false, false, "N", 0, "N", false},
    };
    // The trace holds the client and the columns but not the procedures, so the two rows with
    // cadefcajas.cusefechas print the same text. The expected value in the failure tells them
    // apart: true belongs to the row with three procedures, false to the row with one.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.columns.join(u',').toStdString());
        // The installation is described wholly by the row, through its code and the columns and
        // procedures said to exist, so these tests need no database fixture.
        const InquirySwitches s = InquirySwitches::forInstallation(Installation::fixed(QString::fromLatin1(c.client), c.columns, c.procedures));
        EXPECT_EQ(s.prp_cambfec, c.cambfec);
        EXPECT_EQ(s.prp_penalizacobro, c.penaliza);
        EXPECT_EQ(s.generatesChargesByAge, c.byAge);
        EXPECT_EQ(s.prp_exreinfutu, QString::fromLatin1(c.exreinfutu));
        // An exact comparison of doubles holds here because the expected values are 0 and 1. A
        // fractional value would need a tolerance.
        EXPECT_EQ(s.vpbn_venta, c.venta);
        EXPECT_EQ(s.prp_cuadrapago, QString::fromLatin1(c.cuadrapago));
        EXPECT_EQ(s.prp_mostrarfechasmovi, c.fechasmovi);
    }
}

// Every row states all eight controls, so a control that leaks to another listed client fails
// there as well. The row with no client code sets the base, where all of them are off.
TEST(InquirySwitches, WhatEachClientShowsOfTheMainForm) {
    struct Case {
        const char* client;
        bool cards, guarantors, nps, analysis, deposits, admission, signedContract, liquidity;
    } cases[] = {
        {"", false, false, false, false, false, false, false, false},
        {"009401", true, false, false, false, false, false, false, false},
        {"023301", false, true, true, false, false, false, false, false},
        {"030201", false, false, false, true, false, false, false, false},
        {"003101", false, false, false, false, true, false, false, false},
        {"019101", false, false, false, false, false, true, false, false},
        {"001101", false, false, false, false, false, false, true, false},
        {"016301", false, false, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        // Only the client code is given, with no columns or procedures, so the controls in this
        // table must follow from the code alone.
        const ClientControls s = ClientControls::forInstallation(Installation::fixed(QString::fromLatin1(c.client)));
        EXPECT_EQ(s.cards, c.cards);
        EXPECT_EQ(s.guarantorsOption, c.guarantors);
        EXPECT_EQ(s.nps, c.nps);
        EXPECT_EQ(s.creditAnalysis, c.analysis);
        EXPECT_EQ(s.deposits, c.deposits);
        EXPECT_EQ(s.admissionForm, c.admission);
        EXPECT_EQ(s.signedContract, c.signedContract);
        EXPECT_EQ(s.liquidity, c.liquidity);
    }
}

// The four rows are the full truth table of the two "S"/"N" switches. The charges column follows
// the first switch alone. The accrued interest column is missing in one case only, when the first
// is "S" and the second "N".
TEST(InquirySwitches, PayrollHistoryLayoutFollowsTheTwoSwitches) {
    struct Case {
        const char* special;
        const char* accrual;
        bool accrued, charges;
    } cases[] = {{"N", "S", true, false}, {"N", "N", true, false}, {"S", "N", false, true}, {"S", "S", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.special) + c.accrual);
        const QStringList columns = payrollHistoryColumns(QString::fromLatin1(c.special), QString::fromLatin1(c.accrual));
        EXPECT_EQ(columns.contains(QStringLiteral("nintdeveng")), c.accrued);
        EXPECT_EQ(columns.contains(QStringLiteral("nmtocarges")), c.charges);
        // The order means something only when both columns are there. indexOf gives -1 for a
        // missing one, so without this condition the "N" rows would fail and the row "S", "N"
        // would pass for no reason.
        if (c.accrued && c.charges)
            EXPECT_LT(columns.indexOf(QStringLiteral("nintdeveng")), columns.indexOf(QStringLiteral("nmtocarges")));
    }
}

}  // namespace
