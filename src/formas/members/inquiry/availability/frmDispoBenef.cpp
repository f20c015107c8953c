/*
 * Lets the user pick a benefit and then one of its periods, and shows the member's uses of it with
 * the amount, the total used and the net. The steps depend on each other: start() fills the
 * benefits and empties the rest, chooseBenefit() fills the periods, and choosePeriod() reads the
 * uses and figures. Benefits, periods and uses are kept in cursors of the session, which the form
 * only refers to, so the session must outlive it.
 */
#include "frmDispoBenef.h"

#include "FormParts.h"

#include "clases/controls/txtdetalle.h"
#include "clases/grid/CursorGrid.h"
#include "db/DataSession.h"
#include "services/GlobalState.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace benefits;

frmDispoBenef::frmDispoBenef(DataSession& session, QWidget* parent)
    : frmformsimple(parent), m_session(session), m_member(new QLineEdit(this)), m_benefits(new QComboBox(this)),
      m_periods(new QComboBox(this)), m_grid(formparts::readOnlyGrid(this, "grdMoviBene")) {
    setObjectName(QStringLiteral("frmDispoBenef"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Disponible por beneficios"));
    m_member->setObjectName(QStringLiteral("txtAsociado"));
    m_member->setReadOnly(true);
    m_member->setFocusPolicy(Qt::NoFocus);
    m_benefits->setObjectName(QStringLiteral("cboBeneficios"));
    m_periods->setObjectName(QStringLiteral("cboPeriodos"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    // The buddy ties the label's mnemonic to its field: Alt+B goes to the benefits and Alt+P to
    // the periods.
    auto label = [&](const QString& text, QWidget* buddy, int row) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        top->addWidget(l, row, 0);
        top->addWidget(buddy, row, 1);
    };
    label(QStringLiteral("Asociado"), m_member, 0);
    label(QStringLiteral("&Beneficio"), m_benefits, 1);
    label(QString::fromUtf8("&Período"), m_periods, 2);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    auto* figures = new QGridLayout;
    // The object name given here is how box() finds the field again. A name changed here has to be
    // changed in start() and choosePeriod() as well.
    auto amountBox = [&](const char* name, const char* mask, const char* caption, int row) {
        auto* box = new txtdetalle(QString::fromLatin1(mask), this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        figures->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        figures->addWidget(box, row, 1);
    };
    amountBox("txtnMontoBene", "9,999,999,999.99", "Monto del beneficio para el período", 0);
    amountBox("txtMontoUtil", "999,999,999.99", "Total", 1);
    amountBox("txtDispoNeto", "999,999,999.99", "Disponible neto", 2);
    figures->setColumnStretch(2, 1);
    layout->addLayout(figures);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(formparts::exitButton(this, [this] { m_periods->clear(); }));
    layout->addLayout(buttons);
    // activated comes only from a choice by the user, not from clear() or setCurrentIndex(), so
    // filling the pickers in code does not set off a read.
    connect(m_benefits, &QComboBox::activated, this, &frmDispoBenef::chooseBenefit);
    connect(m_periods, &QComboBox::activated, this, &frmDispoBenef::choosePeriod);
    resize(720, 420);
}

// Gives null for a name that no amount box has; the callers here use the result unchecked.
txtdetalle* frmDispoBenef::box(const char* name) const { return findChild<txtdetalle*>(QString::fromLatin1(name)); }

void frmDispoBenef::start(const QString& memberId, const QString& memberName) {
    m_memberId = memberId;
    m_member->setText(memberName);
    Cursor& list = m_session.cursor(kBenefits);
    // Each showing reads the benefits again, so a change in the catalogue appears without making
    // the form anew.
    BenefitAvailability(db()).readBenefits(list);
    m_benefits->clear();
    // Column 0 is the text on show. Column 1 travels as the item's data and is the value the reads
    // of periods and uses receive.
    for (int r = 0; r < list.rowCount(); ++r)
        m_benefits->addItem(list.value(r, 0).toString().trimmed(), list.value(r, 1).toString().trimmed());
    // A combo box selects its first item by itself when it is filled; -1 undoes that, so the user
    // has to choose.
    m_benefits->setCurrentIndex(-1);
    m_periods->clear();
    m_periods->setEnabled(false);
    for (const char* name : {"txtnMontoBene", "txtMontoUtil", "txtDispoNeto"}) box(name)->setValue(Decimal());
    // The cursor gets its columns, without rows, before the grid is bound to it, so the grid
    // starts empty and has its fields.
    m_session.cursor(kUses).reset(BenefitAvailability::useColumns());
    m_grid->setSource(&m_session.cursor(kUses));
    m_grid->rows()->setColumns(QList<CursorTableModel::Column>{
        {QStringLiteral("cnumoperac"), QString::fromUtf8("Operación"), 100, CursorTableModel::Kind::Text},
        {QStringLiteral("dfechamovi"), QStringLiteral("Fecha"), 150, CursorTableModel::Kind::DateTime},
        {QStringLiteral("cnumrefere"), QStringLiteral("Referencia"), 100, CursorTableModel::Kind::Text},
        {QStringLiteral("nmontoutil"), QStringLiteral("Monto"), 110, CursorTableModel::Kind::Amount},
        {QStringLiteral("cnomprovee"), QStringLiteral("Proveedor"), 220, CursorTableModel::Kind::Text}});
    m_grid->refresh();
    m_benefits->setFocus();
}

void frmDispoBenef::chooseBenefit(int index) {
    if (index < 0) return;
    Cursor& periods = m_session.cursor(kPeriods);
    BenefitAvailability(db()).readPeriods(m_benefits->itemData(index).toString(), periods);
    m_periods->clear();
    // One item is added for each row, in the order of the cursor, so an item's index is also its
    // row in kPeriods. choosePeriod() relies on this; sorting or filtering the items would make it
    // read another period.
    for (int r = 0; r < periods.rowCount(); ++r) m_periods->addItem(periods.value(r, QStringLiteral("Periodo")).toString());
    m_periods->setCurrentIndex(-1);
    m_periods->setEnabled(true);
}

void frmDispoBenef::choosePeriod(int index) {
    // Painting is held back until grid and boxes are all filled, so the user does not see the uses
    // of one period beside the figures of another.
    setUpdatesEnabled(false);
    const PeriodFigures f = BenefitAvailability(db()).readUses(m_memberId, m_benefits->currentData().toString(), m_session.cursor(kPeriods),
                                                               index, m_session.cursor(kUses));
    box("txtnMontoBene")->setValue(f.benefit);
    box("txtMontoUtil")->setValue(f.used);
    box("txtDispoNeto")->setValue(f.net);
    m_grid->refresh();
    setUpdatesEnabled(true);
}
