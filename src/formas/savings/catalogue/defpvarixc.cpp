/*
 * Shows, without editing, the salary ranges and percentages of one charge. The constructor takes
 * the charge code from the calling screen, and load() reads that charge's rows into a session
 * cursor, which the grid and ranges() both use.
 */
#include "defpvarixc.h"

#include "clases/controls/cmdsalirforma.h"
#include "clases/grid/CursorGrid.h"
#include "services/Runners.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const QString kCursor = QStringLiteral("curvariaxca");
}

defpvarixc::defpvarixc(QWidget* chargeScreen) : frmformsimple(chargeScreen) {
    setObjectName(QStringLiteral("defpvarixc"));
    setWindowTitle(QStringLiteral("Rangos de Cargos sobre Salario Base"));
    setKeepsOwnCaption(true);
    setModal(true);
    setCaller(chargeScreen);
    // The code is read once, while the window is built, so a later change in the calling screen is
    // not followed. Without a caller or its box the code stays empty.
    if (chargeScreen)
        if (auto* box = chargeScreen->findChild<QLineEdit*>(QStringLiteral("txtcodigo"))) m_code = box->text().trimmed();

    lblcargo = new QLabel(this);
    lblcargo->setObjectName(QStringLiteral("lblcargo"));
    grdrangos = new CursorGrid(this);
    grdrangos->setObjectName(QStringLiteral("grdrangos"));
    grdrangos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* exit = new cmdsalirforma(this);
    exit->setObjectName(QStringLiteral("cmdsalir"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(exit);
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblcargo);
    main->addWidget(grdrangos, 1);
    main->addLayout(bottom);
    resize(520, 320);
}

const Cursor& defpvarixc::ranges() { return session().cursor(kCursor); }

// A failed query shows the SQL error and returns false before the grid is given a source.
bool defpvarixc::load() {
    lblcargo->setText(QStringLiteral("Cargo: ") + m_code);
    Cursor& rows = session().cursor(kCursor);
    if (sqlejec(nullptr,
                QStringLiteral("SELECT nsalainici, nsalafinal, nporcentaj FROM devariaxca WHERE ccodigocar = ?"
                               " ORDER BY nsalainici"),
                {m_code}, &rows)
        != 1) {
        prc_menerrorsql();
        return false;
    }
    // The grid's columns are set by name below, so a result without columns is given the three
    // names first.
    if (rows.columnCount() == 0) rows.reset({QStringLiteral("nsalainici"), QStringLiteral("nsalafinal"), QStringLiteral("nporcentaj")});
    grdrangos->setSource(&rows);
    grdrangos->setColumns({QStringLiteral("nsalainici"), QStringLiteral("nsalafinal"), QStringLiteral("nporcentaj")},
                          {QStringLiteral("Salario inicial"), QStringLiteral("Salario final"), QStringLiteral("Porcentaje")},
                          {150, 150, 100});
    // The kinds are set after the columns are in place and before the refresh that shows them.
    for (const char* column : {"nsalainici", "nsalafinal", "nporcentaj"})
        grdrangos->rows()->setKind(QString::fromLatin1(column), CursorTableModel::Kind::Amount);
    grdrangos->refresh();
    return true;
}
