import fc from 'fast-check';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { escapeHtml, exportFileName, foldText, fuzzyScore, htmlToText, plural } from './text';

describe('plural', () => {
  it.each([
    [1, '1 nota'],
    [0, '0 note'],
    [2, '2 note'],
    [-1, '-1 note'],
  ])('%i → %j', (n, expected) => {
    expect(plural(n, 'nota', 'note')).toBe(expected);
  });
});

describe('htmlToText', () => {
  it.each([
    ['', ''],
    ['<p>Uno</p><p>Due</p>', 'Uno\nDue'],
    ['<h1>Titolo</h1><h3>Sotto</h3><ul><li>a</li><li>b</li></ul>', 'Titolo\nSotto\na\nb'],
    ['a<br>b<BR/>c<br />d</P>', 'a\nb\nc\nd'],
    ['<blockquote><p>x</p></blockquote><p>y</p>', 'x\n\ny'],
    ['<p>a</p><p></p><p></p><p></p><p>b</p>', 'a\n\nb'],
    ['<pre><code>x</code></pre><p>y</p>', 'xy'],
    ['<p><a href="https://x.it">link</a> e <strong>grassetto</strong></p>', 'link e grassetto'],
    ['&lt;b&gt; &amp; &quot;x&quot; &#39;y&#39;', `<b> & "x" 'y'`],
    ['&nbsp;a&nbsp;b&nbsp;', 'a b'],
    ['&copy; &AMP;', '&copy; &AMP;'],
  ])('%j → %j', (html, expected) => {
    expect(htmlToText(html)).toBe(expected);
  });

  it.each([
    ['&amp;lt;', '&lt;'],
    ['&amp;amp;', '&amp;'],
    ['&amp;#39;', '&#39;'],
    ['&lt;p&gt;x&lt;/p&gt;', '<p>x</p>'],
  ])('decodes each reference once: %j → %j', (html, expected) => {
    expect(htmlToText(html)).toBe(expected);
  });

  it('reads back any escaped single-line text', () => {
    const piece = fc.constantFrom('&', '<', '>', '"', "'", ';', '#39', 'amp', 'lt', 'nbsp', 'br', '/p', 'a', ' ');
    fc.assert(
      fc.property(fc.array(piece).map((pieces) => pieces.join('')), (text) => {
        expect(htmlToText(escapeHtml(text))).toBe(text.trim());
      }),
    );
  });
});

describe('escapeHtml', () => {
  it('escapes markup characters but not the apostrophe', () => {
    expect(escapeHtml(`<a href="x">Tom & Jerry's</a>`)).toBe(
      `&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry's&lt;/a&gt;`,
    );
  });
});

describe('foldText', () => {
  it.each([
    ['Perché', 'perche'],
    ['ÀÉÎÕÜ Ça', 'aeiou ca'],
    ['perche\u0301', 'perche'],
    ['Già 3€', 'gia 3€'],
  ])('%j → %j', (text, expected) => {
    expect(foldText(text)).toBe(expected);
  });
});

describe('fuzzyScore', () => {
  const far = `${'x'.repeat(60)}map`;
  it.each([
    ['', 'Roadmap', 1],
    ['   ', '', 1],
    ['road', 'Roadmap', 130],
    ['  ROAD ', 'Roadmap', 130],
    ['map', 'Roadmap', 96],
    ['perche', 'Perché no', 130],
    ['road', ' Roadmap', 99],
    ['map', far, 50],
    ['rdm', 'Roadmap', 38],
    ['rp', 'Roadmap', 35],
    ['ab', `a${'-'.repeat(45)}b`, 1],
    ['xyz', 'Roadmap', 0],
    ['pr', 'Roadmap', 0],
    ['road', '', 0],
  ])('(%j, %j) → %i', (query, text, expected) => {
    expect(fuzzyScore(query, text)).toBe(expected);
  });
});

describe('exportFileName', () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  it.each([
    ['Roadmap Q3 — Marketing', 'md', 'roadmap-q3-marketing-2025-03-03-1405.md'],
    ['!!!', 'json', 'vorlin-2025-03-03-1405.json'],
    ['', 'csv', 'vorlin-2025-03-03-1405.csv'],
    ['  Perché sì?  ', 'md', 'perche-si-2025-03-03-1405.md'],
    ['--A__b--', 'csv', 'a-b-2025-03-03-1405.csv'],
  ])('(%j, %j) → %j', (title, extension, expected) => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2025, 2, 3, 14, 5, 59));
    expect(exportFileName(title, extension)).toBe(expected);
  });

  it('pads the local time', () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2026, 0, 9, 7, 3));
    expect(exportFileName('Note', 'md')).toBe('note-2026-01-09-0703.md');
  });
});
