# Who answers for the packages, and where the project lives. Placeholders until the project
# has an address of its own: change them here and nowhere else. The packages, their copyright
# file, the desktop entry, the metainfo and the manual pages take them from here.
set(QUOREL_MAINTAINER "El equipo de Quorel <quorel@example.org>")
set(QUOREL_HOMEPAGE "https://quorel.example.org/")
set(QUOREL_APP_ID "org.example.quorel")  # the AppStream id, the homepage's domain reversed
