#pragma once
// The six pages of the credit-line screen, each in a file of its own (LinePage1.cpp ..
// LinePage6.cpp): its controls, its rules on the view-model, and what it does when the
// screen opens and when a line has been shown.
//
// Page numbers are the record's (1 "Generales" .. 6 "Sobre Disponibles y Otros"); the
// screen puts their tabs in its own order.
#include "LineRules.h"

#include "clases/forms/FieldPanel.h"

#include <vector>

class QWidget;

namespace line {

struct LinePage {
    // Puts the page's controls into `page` (one or more panels added to `form`).
    void (*build)(QWidget* page, FieldForm& form) = nullptr;
    // Adds the page's rules.
    void (*rules)(LineRules& rules) = nullptr;
    // At the screen's set-up: the controls shown for the installation.
    void (*opened)(LineView& view, const LineRuleEnv& env) = nullptr;
    // After a line has been read into the view (its rules have run): the page's own locks
    // and visibility of a shown line.
    void (*shown)(LineView& view, const LineRuleEnv& env) = nullptr;
    // After the view was mirrored into the controls: what the page's controls show beyond
    // value, lock and visibility (captions, masks, tooltips that follow the view).
    void (*mirror)(const LineView& view, FieldForm& form) = nullptr;
    // A click on the page's tab: what the page does then (a focus, a list it loads).
    void (*clicked)(QWidget* page, const LineView& view, const LineRuleEnv& env) = nullptr;
};

// Page 1 to 6.
const LinePage& linePage(int page);

// The look-up list each code column chooses from (its description shown, its code bound).
struct ListBinding {
    QString column;
    QString cursor;
};
const std::vector<ListBinding>& listBindings();

// One control per column of the page, made from the record's metadata (the form of a page
// whose controls are not described one by one).
std::vector<Field> metadataFields(int page);
// A panel of those controls in `page`.
void buildFromMetadata(int page, QWidget* container, FieldForm& form);

const LinePage& page1();
const LinePage& page2();
const LinePage& page3();
const LinePage& page4();
const LinePage& page5();
const LinePage& page6();

}  // namespace line
