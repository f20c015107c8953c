#pragma once
// Small makers the product listings build their controls with: a named option group of
// captions with its first value, and a changeable date box that, left by Tab or Enter with
// a date in it, hands the focus to `next`.
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtfechas.h"

#include <initializer_list>

namespace listingcontrols {

optiongroupqx* options(QWidget* parent, const char* name, Qt::Orientation o, std::initializer_list<const char*> captions,
                       int at = 1);
txtfechas* dateBox(QWidget* parent, const char* name, const QDate& at, QWidget* next);

}  // namespace listingcontrols
