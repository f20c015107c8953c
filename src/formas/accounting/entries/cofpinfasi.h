#pragma once
// The entry information dialog: who wrote, last modified and posted the journal entry
// shown, and when (the six user and time-stamp columns of its header), with the users'
// names. Hands nothing back.
//
// Controls: txtcusuariosi, txtdfechacrea, txtcusumodifi, txtdfechamodi, txtcusuaplica,
// txtdfechaapli (read-only), cmdaceptar.
#include "clases/forms/frmformsimple.h"

#include <QDateTime>

class cofpinfasi : public frmformsimple {
    Q_OBJECT
public:
    cofpinfasi(QWidget* caller, const QString& cusuariosi, const QDateTime& dfechacrea, const QString& cusumodifi,
               const QDateTime& dfechamodi, const QString& cusuaplica, const QDateTime& dfechaapli);
};
