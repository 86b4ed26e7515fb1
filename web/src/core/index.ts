// The workspace core's public names: one entry point for the rest of the page and for outside checks.
export * from './model/types';
export * from './model/vocab';
export * from './model/document';
export * from './model/lookups';
export * from './helpers';
export * from './store/route';
export * from './store/store';
export * from './storage/adapter';
export * from './templates/factories';
export * from './templates/templates';
export * from './templates/build';
export * from './operations';
