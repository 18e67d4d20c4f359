// Messages of the help layer: MSG(ID, speech, braille, screen, bell, voice).
