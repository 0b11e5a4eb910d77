# The developers' test chat. The story never leads here.
tab test
tab_id 25

1 TEST label="0-0 Test" stop
    Test chat.
