// Messages of the programs layer: MSG(ID, speech, braille, screen, bell, voice).
