#pragma once
// An amount cell's editor (a txtdetalle) holding a text that is no number: the item
// delegate keeps it open on Enter and Tab, or drops it when the focus goes, without a
// word. A delegate's eventFilter calls refuseUnreadableAmount first: on a key that
// leaves the cell it shows the box's own message and keeps the editor open with the
// text as typed; while that message is up, the editor's loss of focus to it is no leaving.
// A click elsewhere runs the box's own leave check, whose message says the same; the
// cell keeps the amount it had.
class QEvent;
class QObject;

// True when the event is taken (the message shown, or the focus lost to it).
bool refuseUnreadableAmount(QObject* editor, QEvent* event);
