import { describe, expect, it } from 'vitest';
import * as core from './index';

// Other code and outside checks reach the core through this one entry point only.
describe('the core entry point', () => {
  it.each([
    ['document', ['emptyDocument', 'normalizeDocument', 'documentToJson', 'findCard', 'findBoard', 'findStatus', 'isDoneStatus', 'findMe']],
    ['vocabularies', ['STATUS_CATEGORIES', 'CARD_PRIORITIES', 'CARD_TYPES', 'STORY_POINTS', 'WORKSTREAM_ROLES', 'WORKSTREAM_STATUSES', 'INITIATIVE_STATUSES', 'HORIZONS', 'NOTE_KINDS', 'TODO_PRIORITIES', 'PROPERTY_TYPES', 'CALCULATIONS', 'VIEW_TYPES', 'ROADMAP_ZOOMS', 'ID_PREFIX']],
    ['helpers', ['newId', 'joinClasses', 'formatDay', 'todayDay', 'addDays', 'parseDay', 'daysFromToday', 'formatDate', 'shortDate', 'relativeDayLabel', 'dueState', 'timestampLabel', 'greeting', 'parseDayWord', 'plural', 'htmlToText', 'escapeHtml', 'foldText', 'fuzzyScore', 'exportFileName', 'rankBetween', 'normalizeName', 'validateName', 'validatePassword', 'randomTone', 'TONES', 'EMOJI_GROUPS']],
    ['store', ['AppStore', 'store', 'routesEqual', 'memoryStorage']],
    ['templates', ['BOARD_TEMPLATES', 'buildBoardFromTemplate', 'makeView']],
    ['operations', ['addPerson', 'editPerson', 'deletePerson', 'addWorkstream', 'editWorkstream', 'deleteWorkstream', 'moveWorkstream', 'addBoard', 'editBoard', 'editView', 'deleteBoard', 'duplicateBoard', 'deleteColumn', 'addCard', 'editCard', 'deleteCard', 'duplicateCard', 'moveCardToBoard', 'moveCard', 'renumberCards', 'applyStatusChange', 'addSprint', 'editSprint', 'startSprint', 'closeSprint', 'deleteSprint', 'addRoadmap', 'editRoadmap', 'deleteRoadmap', 'addInitiative', 'editInitiative', 'deleteInitiative', 'initiativeProgress', 'addNote', 'editNote', 'deleteNote', 'addTodo', 'editTodo', 'deleteTodo', 'reorderTodos', 'addTodoList', 'editTodoList', 'deleteTodoList', 'toggleFavorite']],
  ])('exports the %s', (_group, names) => {
    const missing = names.filter((name) => !(name in core));
    expect(missing).toEqual([]);
  });
});
