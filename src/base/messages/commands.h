// Messages of the commands layer: MSG(ID, speech, braille, screen, bell, voice).
