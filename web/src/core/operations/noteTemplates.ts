// Skeletons of new call and meeting notes; both end in the "Action item" task list that the
// notes page reads back as action items.

export const CALL_NOTE_TEMPLATE =
  '<h2>Contesto</h2><p></p><h2>Appunti</h2><ul><li><p></p></li></ul><h2>Decisioni</h2><ul><li><p></p></li></ul><h2>Action item</h2><ul data-type="taskList"><li data-type="taskItem" data-checked="false"><p></p></li></ul>';

export const MEETING_NOTE_TEMPLATE =
  '<h2>Agenda</h2><ol><li><p></p></li></ol><h2>Discussione</h2><p></p><h2>Decisioni</h2><ul><li><p></p></li></ul><h2>Action item</h2><ul data-type="taskList"><li data-type="taskItem" data-checked="false"><p></p></li></ul>';
