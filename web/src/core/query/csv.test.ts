import { describe, expect, it } from 'vitest';
import { cardsToCsv, csvCell } from './csv';
import { card, fields } from './queryFixture';

describe('csvCell', () => {
  it.each([
    ['semplice', 'semplice'],
    ['a;b', '"a;b"'],
    ['a,b', '"a,b"'],
    ['riga\nnuova', '"riga\nnuova"'],
    ['dice "ciao"', '"dice ""ciao"""'],
    ['', ''],
  ])('%j → %j', (text, cell) => {
    expect(csvCell(text)).toBe(cell);
  });
});

describe('cardsToCsv', () => {
  const noon = new Date(2025, 2, 5, 12).getTime();

  it('writes the header, one line per card, without checklist and without a final line feed', () => {
    const cards = [
      card('a', {
        title: 'Login; SSO',
        ownerId: 'u-ada',
        priority: 'urgent',
        points: 2.5,
        tags: ['o-ux', 'o-api'],
        checklist: [{ id: 'k1', text: 'x', done: true }],
        description: '<p>Primo "passo"</p><p>Secondo</p>',
        props: { 'p-ok': true },
        createdAt: noon,
        updatedAt: noon,
      }),
      card('b', { title: 'Vuota', createdAt: noon, updatedAt: noon }),
    ];
    const lines = cardsToCsv(cards, fields).split('\n');
    expect(lines[0]).toBe(
      'Titolo,Stato,Owner,Priorità,Tipo,Story point,Sprint,Iniziativa,Etichette,Inizio,Scadenza,Creata,Modificata,Rischio,Revisore,Approvata,Costo,Aree,Link,Descrizione',
    );
    const csv = cardsToCsv(cards, fields);
    expect(csv.startsWith('Titolo,')).toBe(true);
    expect(csv.endsWith('\n')).toBe(false);
    expect(csv).toContain('"Login; SSO",Da fare,Ada,Urgente,,2.5,,,"UX, API",,,5/3/2025,5/3/2025,,,Sì,,,,"Primo ""passo""\nSecondo"\n');
    expect(csv.endsWith('Vuota,Da fare,,,,,,,,,,5/3/2025,5/3/2025,,,,,,,')).toBe(true);
  });

  it('writes only the header for no cards', () => {
    expect(cardsToCsv([], fields.slice(0, 2))).toBe('Titolo,Stato,Descrizione');
  });
});
