#pragma once
// The about box's background, one per edition code (vgec_tipversio), painted rather
// than shipped as pictures. An unknown code gets the default edition's background.
#include <QColor>
#include <QString>

class QPainter;
class QRect;

struct EditionBackground {
    QString code;
    QString name;     // shown under the product's name
    QColor top;       // gradient, top to bottom
    QColor bottom;
    QColor accent;    // the band behind the texts

    // The background of an edition code; the default edition's for any other code.
    static const EditionBackground& forEdition(const QString& code);
    static const EditionBackground& defaultEdition();

    void paint(QPainter& p, const QRect& area) const;
};
