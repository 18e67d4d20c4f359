// Messages of the speech layer: MSG(ID, speech, braille, screen, bell, voice).
MSG(MSG_SPEECH_SERVICE_UNUSABLE, "ｵﾝｾｲ ｻｰﾋﾞｽｶﾞ ﾂｶｴﾏｾﾝ", "ｵﾝｾｲ ｻｰﾋﾞｽ ﾂｶｴﾏｾﾝ", "音声サービスが使えません: %s",
    Bell::three, Voice::plain)
