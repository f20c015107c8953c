/*
 * Builds the button row of an analysis screen from the caller's run button and two buttons it
 * creates as children of the screen.
 */
#include "AnalysisButtons.h"

#include "clases/controls/botonimpresora.h"
#include "clases/controls/cmdsalirforma.h"

#include <QBoxLayout>

namespace finanalysis {

botonimpresora* addAnalysisButtons(QWidget* screen, QBoxLayout* layout, QPushButton* run) {
    auto* print = new botonimpresora(screen);
    print->setObjectName(QStringLiteral("Botonimpresora1"));
    auto* exit = new cmdsalirforma(screen);
    exit->setObjectName(QStringLiteral("Cmdsalirforma1"));
    auto* row = new QHBoxLayout;
    // The stretch goes in first and takes the spare width, which pushes the buttons to the right.
    row->addStretch();
    row->addWidget(run);
    row->addWidget(print);
    row->addWidget(exit);
    layout->addLayout(row);
    return print;
}

}  // namespace finanalysis
