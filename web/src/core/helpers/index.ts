export * from './ids';
export * from './dates';
export * from './dayWords';
export * from './text';
export * from './rank';
export * from './names';
export * from './palette';
