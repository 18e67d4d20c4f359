// Messages of the display layer: MSG(ID, speech, braille, screen, bell, voice).
MSG(MSG_RS232C_ERROR, "RS232C ｴ'ﾗｰ ｾｯﾃｲｦ ﾐ'ｼﾖｳﾆ ｼﾏｽ Y", "RS232C ｴﾗｰ ﾐｼﾖｳﾆ ｼﾏｽ Y",
    "RS232Cエラー RS232C の設定を未使用にします [Y]", Bell::three, Voice::plain)
MSG(MSG_ASK_RS232C_ERROR, "RS232C ｴ'ﾗｰ ｾｯﾃｲｦ ﾐ'ｼﾖｳﾆ ｼﾏｽ*ｶ? YN", "RS232C ｴﾗｰ ﾐｼﾖｳﾆ ｼﾏｽｶ? YN",
    "RS232Cエラー RS232C の設定を未使用にしますか？ [Y/N]", Bell::three, Voice::plain)
