// The rules of cofrasient that keep its options consistent. A rule acts only on the
// controls it names; setting a control runs that control's own rule only for the four
// hooked ones (cmbtipoasien, cmbmovimiento, chkexctpas, cmbinstban). Where a rule
// enables a control "by N", the control is enabled exactly when the box that fired the
// rule was just unticked.
#include "cofrasient.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldPanel.h"
#include "clases/forms/PublicVariables.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Probes.h"

#include <QFrame>
#include <QRadioButton>

using namespace entriesreport;

// Two kinds of wiring live here. The signal connections answer the user's own changes, while the
// m_hooks entries at the end repeat four of those rules for changes made by code. A rule that
// silently changes any other control has to call the dependent rule itself, as R10, R11 and R12 do
// with centreRule after unticking Check_centro.
void cofrasient::connectRules() {
    connect(chkemiasie, &checkboxqx::userChanged, this, [this] { allTypesRule(); });
    connect(cmbtipoasien, &cmbingrsql::userChanged, this, [this] { typeRule(); });
    connect(chkexctpas, &checkboxqx::userChanged, this, [this] { exceptRule(); });
    connect(txtasiento1, &QLineEdit::editingFinished, this, [this] { numberCheck(false); });
    connect(txtasiento2, &QLineEdit::editingFinished, this, [this] { numberCheck(true); });
    connect(cmbmovimiento, &cmbingrsql::userChanged, this, [this] { movementRule(true); });
    connect(cmbincluir, &cmbingrsql::userChanged, this, [this] { includeRule(); });
    connect(chkfechas, &checkboxqx::userChanged, this, [this] { datesRule(); });
    connect(txtfechafin, &QLineEdit::editingFinished, this, [this] { dateCheck(); });
    connect(chkforaneo, &checkboxqx::userChanged, this, [this] { foreignRule(); });
    connect(chkusuario, &checkboxqx::userChanged, this, [this] { userRule(); });
    connect(ChkImpAsiePag, &checkboxqx::userChanged, this, [this] { pagePerEntryRule(); });
    connect(chkencacomp, &checkboxqx::userChanged, this, [this] { fullHeaderRule(); });
    connect(chkDetaAsie, &checkboxqx::userChanged, this, [this] { completeDetailRule(); });
    connect(chbusucrador, &checkboxqx::userChanged, this, [this] { sheetRule(); });
    connect(ChkDescripcion, &checkboxqx::userChanged, this, [this] { sheetRule(); });
    connect(chkrescta, &checkboxqx::userChanged, this, [this] { accountSummaryRule(); });
    connect(chkmonedaorig, &checkboxqx::userChanged, this, [this] { originCurrencyRule(); });
    connect(cmbcorigen, &cmbingrsql::userChanged, this, [this] { originRule(); });
    // One rule serves three boxes, so the lambda has to know which one fired. The pointer is
    // captured by value because the lambda outlives the loop variable.
    for (checkboxqx* box : {chkinstban, chkcuenban, chktipodoc})
        connect(box, &checkboxqx::userChanged, this, [this, box] { bankFilterRule(box); });
    connect(cmbinstban, &cmbingrsql::userChanged, this, [this] { met_selcuenban(); });
    connect(Check_centro, &checkboxqx::userChanged, this, [this] { centreRule(); });
    connect(Opt_centro, &optiongroupqx::userChanged, this, [this] { centreOptionRule(); });
    connect(chkespecialdeta, &checkboxqx::userChanged, this, [this] { specialDetailedRule(); });
    connect(chkRepEspeVESTRANO, &checkboxqx::userChanged, this, [this] { specialWorkbookRule(); });
    connect(chkEmiDetaEsp, &checkboxqx::userChanged, this, [this] { specialRule(chkEmiDetaEsp); });
    connect(chkEmiResuEsp, &checkboxqx::userChanged, this, [this] { specialRule(chkEmiResuEsp); });
    connect(CmdImprime, &botonimpresora::allowedClick, this, [this] { print(); });

    m_hooks.hook(cmbtipoasien, [this] { typeRule(); });
    // Passing false marks a change made by code, which skips the client 0288 clause at the end of
    // movementRule; the user's connection above passes true.
    m_hooks.hook(cmbmovimiento, [this] { movementRule(false); });
    m_hooks.hook(chkexctpas, [this] { exceptRule(); });
    m_hooks.hook(cmbinstban, [this] { met_selcuenban(); });
}

// The test compares the displayed text, so the wording of the movement list and kApplied must stay
// identical. R5, R15 and R20 use it to decide whether ChkEmiDesc may be enabled.
bool cofrasient::applied() const { return cmbmovimiento->currentText() == QLatin1String(kApplied); }

// Works on a disabled list too, so rules can lock cmbincluir and still set its choice. includeRule
// does not run from here, so a caller has to set ChkImpAsiePag, chknombre and the other controls
// of that rule itself.
void cofrasient::showIncluding(bool withLines) {
    cmbincluir->setCurrentText(QString::fromLatin1(withLines ? kWithLines : kHeadersOnly));
}

// R1
void cofrasient::allTypesRule() {
    if (chkemiasie->isChecked()) {
        cmbtipoasien->setEnabled(false);
        // Index -1 leaves no single type selected while all types are printed. Going through
        // m_hooks also runs typeRule, which enables the first number box.
        m_hooks.setCurrentIndex(cmbtipoasien, -1);
        // Unticking through m_hooks runs exceptRule, so the list of the excluded type is hidden
        // and emptied as well. The exception is offered only with all types, since it means every
        // type but one.
        m_hooks.setChecked(chkexctpas, false);
        chkexctpas->setEnabled(true);
    } else {
        cmbtipoasien->setEnabled(true);
        m_hooks.setCurrentIndex(cmbtipoasien, 0);
        chkexctpas->setEnabled(false);
        m_hooks.setChecked(chkexctpas, false);
    }
}

// R2
void cofrasient::typeRule() { txtasiento1->setEnabled(true); }

// R3
void cofrasient::exceptRule() {
    // Showing the list starts it on its first type, and hiding it resets it to -1, so an excluded
    // type does not remain selected after the box is cleared.
    const bool on = chkexctpas->isChecked();
    setShown(cmbtipasi2, on);
    cmbtipasi2->setCurrentIndex(on ? 0 : -1);
}

// R4: leaving a number box.
void cofrasient::numberCheck(bool leavingLast) {
    // toULongLong gives 0 for empty, non-numeric, negative or overflowing text, so all of these
    // count as no number. With "12a" in the first box the second is disabled; with "12" it is
    // enabled.
    const auto number = [](const txttexcarc* box) { return box->text().trimmed().toULongLong(); };
    if (!leavingLast) {
        txtasiento2->setEnabled(number(txtasiento1) != 0);
        return;
    }
    // Equal numbers pass, which allows a range of one entry. An empty last number counts as 0, so
    // 50 with an empty second box brings up the message. The check only informs: neither box is
    // altered.
    if (number(txtasiento1) > number(txtasiento2))
        Dialogs::current().message(QStringLiteral("El Asiento 1 no puede ser mayor que el Asiento 2 favor llenar los campos con la"
                                                  " información requerida"),
                                   QStringLiteral("Falta Información"), Dialogs::Icon::Information);
}

// R5
void cofrasient::movementRule(bool byUser) {
    // The applied kind both unticks and locks ChkEmiDesc; any other kind unlocks it without
    // ticking it again.
    if (applied()) {
        ChkEmiDesc->setEnabled(false);
        ChkEmiDesc->setChecked(false);
    } else {
        ChkEmiDesc->setEnabled(true);
    }
    // These two conditions come last because they override the unlocking above: an account
    // summary, or the special detail of client 0288, keeps ChkEmiDesc disabled whatever the
    // movement kind. They lock the box but leave its tick alone.
    if (chkrescta->isChecked()) ChkEmiDesc->setEnabled(false);
    if (byUser && fnc_eselcliente(QStringLiteral("0288")) && chkespecialdeta->isChecked()) ChkEmiDesc->setEnabled(false);
}

// R6
void cofrasient::includeRule() {
    const bool withLines = cmbincluir->currentText() == QLatin1String(kWithLines);
    // The one-page-per-entry tick is dropped on each change of the list, in both directions; only
    // its availability depends on whether lines are printed.
    ChkImpAsiePag->setChecked(false);
    ChkImpAsiePag->setEnabled(withLines);
    if (withLines) {
        chknombre->setEnabled(true);
        chkDetaAsie->setEnabled(true);
    } else {
        chknombre->setEnabled(false);
        chknombre->setChecked(false);
        Check_centro->setChecked(false);
    }
}

// R7
void cofrasient::datesRule() {
    const bool on = chkfechas->isChecked();
    m_left->setShown(QStringLiteral("txtfechaini"), on);
    m_left->setShown(QStringLiteral("txtfechafin"), on);
}

// Leaving the end date: an end before the start puts the working date in both.
void cofrasient::dateCheck() {
    // Equal dates are accepted. With a start of 10 March and an end of 5 March, both typed dates
    // are lost to the working date, and vpbc_resultado0102 becomes 1; a valid pair sets it back to
    // 0.
    if (txtfechaini->date() > txtfechafin->date()) {
        Dialogs::current().message(QStringLiteral("Fecha Invalida"), QStringLiteral("Validando"), Dialogs::Icon::Information);
        txtfechaini->setDate(globals().vpbdfechahoy);
        txtfechafin->setDate(globals().vpbdfechahoy);
        PublicVariables::set(QStringLiteral("vpbc_resultado0102"), 1);
    } else {
        PublicVariables::set(QStringLiteral("vpbc_resultado0102"), 0);
    }
}

// R8
void cofrasient::foreignRule() { m_left->setShown(QStringLiteral("optmovsfora"), chkforaneo->isChecked()); }

// R9
void cofrasient::userRule() {
    const bool on = chkusuario->isChecked();
    m_left->setShown(QStringLiteral("cmbusuarios"), on);
    // The first user is chosen anew each time the list appears; hiding it leaves the index
    // untouched.
    if (on) cmbusuarios->setCurrentIndex(0);
}

// R10
void cofrasient::pagePerEntryRule() {
    if (ChkImpAsiePag->isChecked()) {
        // One page per entry and the cost centre exclude each other; centreRule holds the opposite
        // half. Since setChecked does not fire R18, centreRule is called by hand to hide the
        // centre frame. Its unticked branch only enables ChkImpAsiePag, so the tick that started
        // this rule survives.
        Check_centro->setChecked(false);
        Check_centro->setEnabled(false);
        centreRule();
    } else {
        Check_centro->setEnabled(true);
    }
}

// R11
void cofrasient::fullHeaderRule() {
    if (chkencacomp->isChecked()) {
        for (checkboxqx* box : {ChkImpAsiePag, ChkEmiDesc, chknombre, chkrescta}) {
            box->setChecked(false);
            box->setEnabled(false);
        }
        // These three start cleared but stay available, so the user can add them to the full
        // header afterwards, unlike the four above, which are locked.
        for (checkboxqx* box : {ChkDescripcion, chkModificados, chbusucrador}) {
            box->setChecked(false);
            box->setEnabled(true);
        }
        cmbincluir->setEnabled(false);
        Check_centro->setEnabled(false);
        Check_centro->setChecked(false);
        showIncluding(false);
        centreRule();
    } else {
        chkrescta->setEnabled(true);
        for (checkboxqx* box : {chknombre, ChkEmiDesc, ChkImpAsiePag}) box->setEnabled(false);
        cmbincluir->setEnabled(true);
        Check_centro->setEnabled(true);
    }
}

// R12
void cofrasient::completeDetailRule() {
    const bool on = chkDetaAsie->isChecked();
    if (on) {
        // The complete detail is a fixed combination: lines, one page per entry and description
        // on, the listed options off. The ticks are set silently, so the other boxes' rules do not
        // run and cannot disturb the combination halfway.
        showIncluding(true);
        ChkImpAsiePag->setChecked(true);
        ChkDescripcion->setChecked(true);
        for (checkboxqx* box : {chkforaneo, chkusuario, ChkEmiDesc, chkModificados, chknombre, chbusucrador, chkrescta, chkmonedaorig})
            box->setChecked(false);
    }
    ChkImpAsiePag->setEnabled(!on);
    Check_centro->setEnabled(!on);
    Check_centro->setChecked(false);
    centreRule();
    // This loop must follow centreRule, which enables cmbincluir in its unticked branch; run
    // earlier, the list would end up enabled while the detail is ticked. Disabling the frame
    // cntmovbanc also disables the widgets inside it.
    for (QWidget* w : std::initializer_list<QWidget*>{ChkDescripcion, cmbincluir, cmbtipoasien, chkforaneo, optmovsfora, chkusuario,
                                                      cmbusuarios, ChkEmiDesc, chkModificados, chknombre, chbusucrador, chkrescta,
                                                      chkmonedaorig, chkexctpas, chkfechas, txtfechaini, txtfechafin, cmbcorigen,
                                                      cntmovbanc, chkEmiDetaEsp, chkEmiResuEsp})
        w->setEnabled(!on);
    // Both special boxes of client 0225 are cleared whether the detail was ticked or unticked, as
    // they use the same set of options.
    chkEmiDetaEsp->setChecked(false);
    chkEmiResuEsp->setChecked(false);
}

// R13 (client 0008): the spreadsheet only for the creator and the description alone.
void cofrasient::sheetRule() {
    if (!fnc_eselcliente(QStringLiteral("0008"))) return;
    const QList<checkboxqx*> seven = {ChkImpAsiePag, chkModificados, chknombre, chkrescta, chkencacomp, chkmonedaorig, chkDetaAsie};
    // The seven boxes are read before anything changes, because one tick among them rules the
    // spreadsheet out. With creator and description ticked and chknombre also ticked, anyOther is
    // true and the else branch runs.
    bool anyOther = false;
    for (checkboxqx* box : seven) anyOther = anyOther || box->isChecked();
    if (chbusucrador->isChecked() && ChkDescripcion->isChecked() && !anyOther) {
        // Once the spreadsheet is offered, the seven are locked, so the combination cannot be
        // broken through them. Unticking the creator or the description leads to the else branch,
        // which unlocks them and withdraws the spreadsheet.
        chk_emitirexcel->setEnabled(true);
        for (checkboxqx* box : seven) {
            box->setChecked(false);
            box->setEnabled(false);
        }
        cmbincluir->setEnabled(false);
        showIncluding(false);
    } else {
        chk_emitirexcel->setEnabled(false);
        chk_emitirexcel->setChecked(false);
        for (QWidget* w : std::initializer_list<QWidget*>{chkrescta, chknombre, chkModificados, ChkImpAsiePag, cmbincluir, chkencacomp,
                                                          chkmonedaorig, chkDetaAsie})
            w->setEnabled(true);
    }
}

// R14
void cofrasient::accountSummaryRule() {
    // Ticking forces lines and unticking returns to headers. The locked boxes keep their ticks, as
    // this rule changes only their availability. movementRule also looks at chkrescta, so a later
    // change of movement does not unlock ChkEmiDesc.
    const bool on = chkrescta->isChecked();
    showIncluding(on);
    for (QWidget* w : std::initializer_list<QWidget*>{ChkImpAsiePag, cmbincluir, ChkEmiDesc, ChkDescripcion, chkModificados,
                                                      chbusucrador, chkmonedaorig})
        w->setEnabled(!on);
}

// R15
void cofrasient::originCurrencyRule() {
    if (chkmonedaorig->isChecked()) {
        for (checkboxqx* box :
             {ChkImpAsiePag, ChkEmiDesc, ChkDescripcion, chkModificados, chknombre, chkrescta, chbusucrador, chkencacomp}) {
            box->setChecked(false);
            box->setEnabled(false);
        }
        cmbincluir->setEnabled(false);
        showIncluding(true);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{chbusucrador, chkrescta, chknombre, chkModificados, ChkDescripcion,
                                                          ChkImpAsiePag, cmbincluir, chkencacomp})
            w->setEnabled(true);
        // ChkEmiDesc is left out of the loop above because its state also depends on the movement
        // kind: it returns only when the kind is not the applied one.
        ChkEmiDesc->setEnabled(!applied());
    }
}

// R16
void cofrasient::originRule() {
    // Painting is suspended so the resets and the frame's change of visibility appear as one step.
    setUpdatesEnabled(false);
    // Every change of origin clears the three bank filters, even when the frame stays visible.
    // setChecked alone would leave their lists enabled and filled, so bankFilterRule is called for
    // each box.
    for (checkboxqx* box : {chkcuenban, chkinstban, chktipodoc}) {
        box->setChecked(false);
        bankFilterRule(box);
    }
    cntmovbanc->setVisible(cmbcorigen->value().toString() == QLatin1String("2"));
    setUpdatesEnabled(true);
    update();
}

// R17
void cofrasient::bankFilterRule(checkboxqx* box) {
    // Any box other than the first two falls through to cmbtipodoc, so a new filter box needs its
    // own case here.
    cmbingrsql* list = box == chkinstban ? cmbinstban : box == chkcuenban ? cmbcuenban : cmbtipodoc;
    const bool on = box->isChecked();
    list->setEnabled(on);
    // Of the three lists only cmbinstban is hooked. Ticking chkinstban therefore selects the first
    // bank and runs met_selcuenban for its accounts; unticking sets -1 and runs it again.
    m_hooks.setCurrentIndex(list, on ? 0 : -1);
}

// R18
void cofrasient::centreRule() {
    // Other rules call this after silently unticking Check_centro, so the unticked branch must
    // remain valid when the frame is already hidden. A caller that wants cmbincluir or
    // ChkImpAsiePag disabled has to do so after this call.
    if (Check_centro->isChecked()) {
        fraCentro->setVisible(true);
        m_centres->setShown(QStringLiteral("Opt_centro"), true);
        showIncluding(true);
        cmbincluir->setEnabled(false);
        ChkImpAsiePag->setEnabled(false);
        ChkImpAsiePag->setChecked(false);
    } else {
        fraCentro->setVisible(false);
        // The list is hidden explicitly because setting Opt_centro from code does not run
        // centreOptionRule.
        m_centres->setShown(QStringLiteral("cboccodcentro"), false);
        Opt_centro->setValue(2);
        cmbincluir->setEnabled(true);
        ChkImpAsiePag->setEnabled(true);
    }
}

// R19
void cofrasient::centreOptionRule() {
    const bool one = Opt_centro->value() == 1;
    m_centres->setShown(QStringLiteral("cboccodcentro"), one);
    if (one)
        cboccodcentro->setValue(QString());
    else
        cboccodcentro->setCurrentIndex(-1);
}

// R20 (client 0288)
void cofrasient::specialDetailedRule() {
    const QList<checkboxqx*> locked = {chkforaneo,     chkusuario,     ChkImpAsiePag, ChkEmiDesc,    ChkDescripcion,
                                       chkModificados, chknombre,      chbusucrador,  chkrescta,     chkmonedaorig,
                                       chkencacomp,    chkexctpas,     chkDetaAsie,   chkauditoria};
    if (chkespecialdeta->isChecked()) {
        showIncluding(true);
        cmbincluir->setEnabled(false);
        for (checkboxqx* box : locked) {
            // m_hooks matters for chkexctpas, the one hooked box among these: its rule also hides
            // the excluded-type list.
            m_hooks.setChecked(box, false);
            box->setEnabled(false);
        }
    } else {
        for (checkboxqx* box : locked) box->setEnabled(true);
        cmbincluir->setEnabled(true);
        // Must come after the loop, which enables every box including ChkEmiDesc; this line locks
        // it again when the movement kind is the applied one.
        ChkEmiDesc->setEnabled(!applied());
    }
}

// R21 (client 0513)
void cofrasient::specialWorkbookRule() {
    const bool on = chkRepEspeVESTRANO->isChecked();
    // Only availability changes here: ticks and the include choice stay as they were, unlike the
    // special detail of client 0288, which clears its boxes.
    for (QWidget* w : std::initializer_list<QWidget*>{chkforaneo, chkusuario, ChkImpAsiePag, ChkDescripcion, chkModificados,
                                                      chbusucrador, chkrescta, chkmonedaorig, chkencacomp, chkDetaAsie, cmbincluir,
                                                      chkexctpas})
        w->setEnabled(!on);
}

// R22 and R23 (client 0225): the special detail and the special summary.
void cofrasient::specialRule(checkboxqx* box) {
    const bool on = box->isChecked();
    const bool summary = box == chkEmiResuEsp;
    // The complete detail and the two special boxes exclude one another, so its tick is dropped
    // whichever way the box moved.
    chkDetaAsie->setEnabled(!on);
    chkDetaAsie->setChecked(false);
    if (on) {
        showIncluding(true);
        ChkImpAsiePag->setChecked(true);
        ChkDescripcion->setChecked(true);
        for (checkboxqx* b : {chkforaneo, chkusuario, ChkEmiDesc, chkModificados, chknombre, chbusucrador, chkrescta, chkmonedaorig})
            b->setChecked(false);
        chkencacomp->setChecked(false);
        chkencacomp->setEnabled(false);
        (summary ? chkEmiDetaEsp : chkEmiResuEsp)->setChecked(false);
        // Needed when switching from the summary to the detail. The summary had disabled
        // txtasiento1, and unticking it silently does not run this rule for it, so the detail has
        // to enable the box itself.
        if (!summary) txtasiento1->setEnabled(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{ChkImpAsiePag, ChkDescripcion, cmbincluir, cmbtipoasien, chkforaneo, optmovsfora,
                                                      chkusuario, cmbusuarios, chkModificados, chknombre, ChkEmiDesc, chbusucrador,
                                                      chkrescta, chkmonedaorig, chkexctpas, cmbcorigen, cntmovbanc})
        w->setEnabled(!on);
    // Only the summary locks the first number, and unticking it gives the box back.
    if (summary) txtasiento1->setEnabled(!on);
}
