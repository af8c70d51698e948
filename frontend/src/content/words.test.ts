import { describe, expect, it } from 'vitest';
import { contentData, contentWords, functionWords, usagesOf } from './index';

// The self-test draws its wrong options from the word's other senses, so two senses that share a
// meaning would make a question with two right answers. Markers of a loan character (通“X”) and
// descriptions of where a word stands (用在……) name no meaning and may repeat.
function meaningTerms(gloss: string): string[] {
  return gloss
    .replace(/（[^）]*）/g, '')
    .split(/[，；]/)
    .map((term) => term.trim())
    .filter((term) => term !== '' && !term.startsWith('通“') && !term.startsWith('用在'));
}

describe.each(contentWords.map((w) => [`${w.no} ${w.char}`, w] as const))('content word %s', (_label, w) => {
  it('gives no two senses the same meaning', () => {
    const shared: string[] = [];
    const firstSense = new Map<string, number>();
    w.senses.forEach((s, i) => {
      for (const term of new Set(meaningTerms(s.gloss))) {
        const earlier = firstSense.get(term);
        if (earlier !== undefined) shared.push(`${earlier + 1}/${i + 1}「${term}」`);
        else firstSense.set(term, i);
      }
    });
    expect(shared).toEqual([]);
  });

  it('names in a gloss every reading besides the first', () => {
    const unnamed = w.pinyin
      .split(' / ')
      .slice(1)
      .filter((reading) => !w.senses.some((s) => s.gloss.includes(`读 ${reading}`)));
    expect(unnamed).toEqual([]);
  });
});

describe('content words', () => {
  it('tags 乃「于是，就」 alike as a content sense and as a function-word usage', () => {
    const sense = contentWords.find((w) => w.char === '乃')?.senses.find((s) => s.gloss === '于是，就');
    const fw = functionWords.find((f) => f.char === '乃');
    const usage = fw && usagesOf(fw, contentData).find((u) => u.gloss === '于是，就');
    expect([sense?.pos, usage?.pos]).toEqual(['副', '副']);
  });
});

// A sense as a reader sees it, by the key the self-test uses: "被 3", or "虚词 与 5" for a usage.
function senseByKey(key: string): { text: string; example: string } {
  const cut = key.lastIndexOf(' ');
  const label = key.slice(0, cut);
  const number = Number(key.slice(cut + 1));
  if (label.startsWith('虚词 ')) {
    const fw = functionWords.find((f) => f.char === label.slice(3));
    const u = fw && usagesOf(fw, contentData)[number - 1];
    return { text: u ? `${u.gloss}；${u.usage}` : '', example: u?.example ?? '' };
  }
  const s = contentWords.find((w) => w.char === label)?.senses[number - 1];
  return { text: s?.gloss ?? '', example: s?.example ?? '' };
}

describe('what the school notes teach', () => {
  // Readings given for one sense that the word's pinyin line does not show: the sense names them
  // (a usage in its gloss or its usage line), or the learner learns the wrong sound.
  it.each([
    ['被 3', 'pī'], ['被 4', 'pī'], ['从 12', 'zòng'], ['从 13', 'zòng'], ['道 9', 'dǎo'],
    ['盖 8', 'hé'], ['盖 9', 'hé'], ['何 8', 'hè'], ['虚词 与 5', 'yú'],
  ])('%s names the reading %s', (key, reading) => {
    expect(senseByKey(key).text).toMatch(new RegExp(`读作? ${reading}`));
  });

  // Lines the textbook teaches as another sense of the same word never illustrate this one.
  it.each([
    ['虚词 也 3', '雷霆乍惊，宫车过也', '阿房宫赋 reads it as a judgement, 表判断'],
    ['或 5', '或命巾车，或棹孤舟', '归去来兮辞 reads 或 as 有时, sense 4'],
  ])('%s does not take %s (%s)', (key, line) => {
    expect(senseByKey(key).example).not.toBe(line);
  });
});
