#pragma once
// The ten small member catalogues as one table: civil states, payment forms, professions,
// member banks, identity types, nationalities, positions, relationships, statement
// delivery forms and bank account types. Each is a CatalogueSpec for the shared catalogue
// screen; identity types (asfptipced), nationalities (asfpnacion) and positions
// (asfppuesto) take theirs from here and add their own rules.
#include "clases/forms/CatalogueScreen.h"

#include <QStringList>

class QWidget;

namespace members {

// The screens of the table, in menu order.
const QStringList& simpleCatalogueScreens();
// The catalogue of a screen of the table (an empty spec for another name).
CatalogueSpec simpleCatalogue(const QString& screen);
// The screen of a catalogue of the table, not yet started (null for another name).
QWidget* makeSimpleCatalogue(const QString& screen);

}  // namespace members
