// Examples of content words 001–040 whose headword occurs more than once, read and settled: the first
// occurrence (the one the pages mark) is used in the sense the example illustrates.
export const settledRepeats: { headword: string; example: string }[] = [
  { headword: '爱', example: '若爱重伤，则如勿伤；爱其二毛，则如服焉' },
  { headword: '本', example: '君子务本，本立而道生' },
  { headword: '病', example: '君子病无能焉，不病人之不己知也' },
  { headword: '察', example: '人又谁能以身之察察，受物之汶汶者乎' },
  { headword: '从', example: '乃使其从者衣褐，怀其璧，从径道亡' },
  { headword: '当', example: '言而当，知也；默而当，亦知也' },
  { headword: '当', example: '晚食以当肉，安步以当车' },
  { headword: '道', example: '得道者多助，失道者寡助' },
  { headword: '得', example: '一箪食，一豆羹，得之则生，弗得则死' },
  { headword: '非', example: '非礼勿视，非礼勿听' },
  { headword: '固', example: '汝心之固，固不可彻' },
  { headword: '何', example: '问女何所思，问女何所忆' },
  { headword: '何', example: '尔牧来思，何蓑何笠' },
  { headword: '患', example: '不患寡而患不均，不患贫而患不安' },
  { headword: '或', example: '或百步而后止，或五十步而后止' },
  { headword: '及', example: '老吾老，以及人之老；幼吾幼，以及人之幼' },
];
