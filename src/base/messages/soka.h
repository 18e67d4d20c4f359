// Messages of the soka program: MSG(ID, speech, braille, screen, bell, voice).
// The directory named (spelled before the speech form).
MSG(MSG_SOKA_NO_DOCUMENTS, "ﾆ ﾃﾝｼﾞ ﾌﾞﾝｼｮｶﾞ ｱﾘﾏｾ*ﾝ", "%s ﾆ ﾌﾞﾝｼｮｶﾞ ｱﾘﾏｾﾝ", "\"%s\" に点字文書がありません", Bell::three,
    Voice::plain)
// The keys of the catalog view, on the comment line.
MSG(MSG_SOKA_GUIDE, "ﾓｸﾛｸ ﾋｮｰｼﾞ", "ﾓｸﾛｸ ﾋｮｰｼﾞ", "目録表示 [↑][↓]:項目 [PgUp][PgDn]:文書 [ESC]:終了", Bell::none,
    Voice::plain)
// A document whose header cannot be read, in a list (named).
MSG(MSG_SOKA_NO_CATALOG, "ﾓｸﾛｸｶﾞ ﾖﾒﾏｾ*ﾝ", "%s ﾓｸﾛｸ ﾅｼ", "\"%s\" の目録を読めません", Bell::none, Voice::plain)
