// Messages of the display layer: MSG(ID, speech, braille, screen, bell, voice).
MSG(MSG_RS232C_ERROR, "RS232C ｴ'ﾗｰ ｾｯﾃｲｦ ﾐ'ｼﾖｳﾆ ｼﾏｽ Y", "RS232C ｴﾗｰ ﾐｼﾖｳﾆ ｼﾏｽ Y",
    "RS232Cエラー RS232C の設定を未使用にします [Y]", Bell::three, Voice::plain)
MSG(MSG_ASK_RS232C_ERROR, "RS232C ｴ'ﾗｰ ｾｯﾃｲｦ ﾐ'ｼﾖｳﾆ ｼﾏｽ*ｶ? YN", "RS232C ｴﾗｰ ﾐｼﾖｳﾆ ｼﾏｽｶ? YN",
    "RS232Cエラー RS232C の設定を未使用にしますか？ [Y/N]", Bell::three, Voice::plain)
MSG(MSG_RS_NO_USE, "RSﾆｰｻ'ﾝﾆｰC ﾉ ｾｯﾃｰｶﾞ ﾐ'ｼﾖｳﾆ ﾅｯﾃｲﾏｽ ｼｭ'ﾂﾘｮｸ ﾃﾞ'ｷﾏｾﾝ", "RS232C ﾐｼﾖｳ ｼｭﾂﾘｮｸ ﾃﾞｷﾏｾﾝ",
    "RS232C の設定が未使用になっているので出力できません", Bell::three, Voice::plain)
MSG(MSG_BN_COMMANDS_ON, "ﾌﾞﾚｰﾙﾉｰﾄｺﾏ'ﾝﾄﾞｦ ｵｸﾘﾏ'ｽ", "ﾌﾞﾚｰﾙﾉｰﾄｺﾏﾝﾄﾞｦ ｵｸﾘﾏｽ", "Braille Note 用コマンドを送ります",
    Bell::none, Voice::plain)
MSG(MSG_BN_COMMANDS_OFF, "ﾌﾞﾚｰﾙﾉｰﾄｺﾏ'ﾝﾄﾞｦ ｵｸﾘﾏｾ'ﾝ", "ﾌﾞﾚｰﾙﾉｰﾄｺﾏﾝﾄﾞｦ ｵｸﾘﾏｾﾝ", "Braille Note 用コマンドを送りません",
    Bell::none, Voice::plain)
MSG(MSG_BN_DEVICE_GONE, "RSﾆｰｻ'ﾝﾆｰC ﾉ ｷｷｶﾞ ｷﾘﾊﾅｻﾚﾏｼﾀ ｾｯﾃｲｦ ﾐ'ｼﾖｳﾆ ｼﾏｼﾀ", "RS232C ﾉ ｷｷｶﾞ ｷﾘﾊﾅｻﾚﾏｼﾀ",
    "RS232C の機器が切り離されました。RS232C の設定を未使用にしました", Bell::three, Voice::plain)
MSG(MSG_BN_NO_XON, "ﾌﾞﾚｰﾙﾉｰﾄｶﾞ ｵｳﾄｳｼﾏｾﾝ ｾｯﾃｲｦ ﾐ'ｼﾖｳﾆ ｼﾏｼﾀ", "ﾌﾞﾚｰﾙﾉｰﾄｶﾞ ｵｳﾄｳｼﾏｾﾝ",
    "ブレールノートが30秒間応答しません。RS232C の設定を未使用にしました", Bell::three, Voice::plain)
MSG(MSG_ASK_STOP_RS232C, "RSﾆｰｻ'ﾝﾆｰC ｼｭﾂﾘｮｸｦ ﾁｭｰｼ ｼﾏ*ｽｶ YN", "RS232C ｼｭﾂﾘｮｸｦ ﾁｭｰｼｼﾏｽｶ YN", "RS232C 出力を中止しますか",
    Bell::none, Voice::plain)
MSG(MSG_BN_SEND_WAIT, "ｿｰｼﾝﾏﾁ ﾖ'ﾐ ｵﾜ'ﾚﾊﾞ ﾘﾀｰﾝｷｰｦ ｵｼﾃｸﾀﾞ'ｻｲ", "ｿｰｼﾝﾏﾁ ﾖﾐｵﾜﾚﾊﾞ ﾘﾀｰﾝｷｰ",
    "送信待ち。読み終れば、ﾘﾀｰﾝｷｰを押してください。", Bell::none, Voice::plain)
MSG(MSG_BN_SEND_DONE, "ｿｰｼﾝ ｼｭｰﾘｮｰ ﾅﾆｶ ｷｰｦ ｵｾﾊﾞ ﾌﾞﾚｰﾙﾉｰﾄｦ ｼﾖｳｽﾙ ｼﾞｮｰﾀｲﾆ ﾓﾄﾞﾘﾏｽ", "ｿｰｼﾝ ｼｭｰﾘｮｰ",
    "送信終了。キーを押せば、ブレールノートを使用する状態に戻ります。", Bell::none, Voice::plain)
MSG(MSG_RS_SETUP, "RS232C 0 ﾂｶﾜﾅｲ 1 1200 9 9600 ﾌﾞﾚｰﾙ ﾉｰﾄ A ｼﾞﾄﾞｰ B 40A C 20A", "RS232C 0 1 2 4 9  B.N. ABC",
    "RS232C 0:未使用 1:1200 2:2400 4:4800 9:9600  B.Note A:自動 B:40A C:20A ? ", Bell::one, Voice::plain)
MSG(MSG_BRLAPI_UNAVAILABLE, "ﾃﾝｼﾞ ﾃﾞｨｽﾌﾟﾚｲﾆ ｾﾂｿﾞｸ ﾃﾞｷﾏｾﾝ", "ﾃﾝｼﾞ ﾃﾞｨｽﾌﾟﾚｲﾆ ｾﾂｿﾞｸ ﾃﾞｷﾏｾﾝ",
    "点字ディスプレイ(BrlAPI)が使えません: %s", Bell::three, Voice::plain)
MSG(MSG_BRLAPI_LOST, "ﾃﾝｼﾞ ﾃﾞｨｽﾌﾟﾚｲﾄﾉ ｾﾂｿﾞｸｶﾞ ｷﾚﾏｼﾀ", "ﾃﾝｼﾞ ﾃﾞｨｽﾌﾟﾚｲﾄﾉ ｾﾂｿﾞｸｶﾞ ｷﾚﾏｼﾀ",
    "点字ディスプレイ(BrlAPI)との接続が切れました: %s", Bell::three, Voice::plain)
