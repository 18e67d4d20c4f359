// Messages of the glix program: MSG(ID, speech, braille, screen, bell, voice).
// The document named (spelled before the speech form).
MSG(MSG_GLIX_NO_TITLES, "ﾆ ﾐﾀﾞｼｶﾞ ｱﾘﾏｾ*ﾝ", "%s ﾆ ﾐﾀﾞｼｶﾞ ｱﾘﾏｾﾝ", "\"%s\" に見出し（三マス下げの行）がありません",
    Bell::three, Voice::plain)
MSG(MSG_GLIX_DONE, "ﾓｸｼﾞ %d ｺｰﾓｸｦ ｶｷﾏｼﾀ", "ﾓｸｼﾞ %d ｺｰﾓｸ", "目次 %d 項目を書きました", Bell::two, Voice::plain)
// The index written (named; spelled before the speech form).
MSG(MSG_GLIX_WRITTEN, "ﾆ ｶｷﾏｼﾀ", "%s ﾆ ｶｷﾏｼﾀ", "\"%s\" に書きました", Bell::none, Voice::plain)
