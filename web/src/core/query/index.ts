// The card query engine: fields, filters, sorting, grouping, calculations and the CSV export.
export * from './fields';
export * from './operators';
export * from './filter';
export * from './sort';
export * from './group';
export * from './calculations';
export * from './csv';
