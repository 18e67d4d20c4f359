// Messages of the files layer: MSG(ID, speech, braille, screen, bell, voice).
