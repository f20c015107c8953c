#include "ListingControls.h"

namespace listingcontrols {

optiongroupqx* options(QWidget* parent, const char* name, Qt::Orientation o, std::initializer_list<const char*> captions,
                       int at) {
    auto* g = new optiongroupqx(parent, o);
    g->setObjectName(QString::fromLatin1(name));
    for (const char* c : captions) g->addOption(QString::fromUtf8(c));
    g->setValue(at);
    return g;
}

txtfechas* dateBox(QWidget* parent, const char* name, const QDate& at, QWidget* next) {
    auto* box = new txtfechas(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setPromodifecha(true);
    box->setDate(at);
    QObject::connect(box, &QLineEdit::editingFinished, next, [box, next] {
        if (box->date().isValid()) next->setFocus();
    });
    return box;
}

}  // namespace listingcontrols
